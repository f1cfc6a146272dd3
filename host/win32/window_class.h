#pragma once

#include <windows.h>

namespace velmora::host::win32 {

// Registers the window class on first use and remembers that it did, so that
// every window after the first shares one registration.
void ensureWindowClassRegistered(const wchar_t* className, WNDPROC procedure);

// Unregistering fails while a window of the class still exists; the class
// then stays registered and a later call can try again.
void unregisterWindowClass(const wchar_t* className);

} // namespace velmora::host::win32
