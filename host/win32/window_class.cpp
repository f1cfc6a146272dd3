/*
 * Keeps one flag for the single window class of the process, so that registering and unregistering
 * can be called repeatedly and act only when the state has to change.
 */
#include "window_class.h"

#include "resources/resource_ids.h"

namespace velmora::host::win32 {
namespace {

bool classRegistered = false;

} // namespace

void ensureWindowClassRegistered(const wchar_t* className, WNDPROC procedure) {
    if (classRegistered) return;
    const HINSTANCE executable = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = executable;
    windowClass.hIcon = LoadIconW(executable, MAKEINTRESOURCEW(VELMORA_ICON_ID));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className;
    // A failed registration leaves the flag false, so the next call tries again.
    classRegistered = RegisterClassW(&windowClass) != 0;
}

void unregisterWindowClass(const wchar_t* className) {
    if (classRegistered && UnregisterClassW(className, GetModuleHandleW(nullptr))) classRegistered = false;
}

} // namespace velmora::host::win32
