#pragma once

#include <windows.h>

namespace velmora::host::win32 {

// The shape of DwmSetWindowAttribute, so that tests can see which attribute is
// set on systems (Wine) whose desktop composition does not draw title bars.
using WindowAttributeWriter = HRESULT(WINAPI*)(HWND window, DWORD attribute, LPCVOID value, DWORD size);

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
constexpr DWORD kDarkTitleBarAttribute = 20;

// Makes the title bar follow the user's light or dark app setting. When the
// setting cannot be read the title bar is left as the system draws it.
void applyTitleBarTheme(HWND window, WindowAttributeWriter writeAttribute);
void applyTitleBarTheme(HWND window);

} // namespace velmora::host::win32
