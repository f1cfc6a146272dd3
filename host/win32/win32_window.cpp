/*
 * Gives each object one native top-level window and routes that window's messages back to the
 * object. createWindow passes the object to CreateWindowExW, windowProcedure stores it in the
 * window's user data during WM_NCCREATE, and later messages go from there to handleMessage. The
 * window can end through destroyWindow or through a WM_DESTROY from the system; both paths meet in
 * destroyWindow, which also drops the shared class once no object is counted. Derived classes hook
 * in through handleMessage, afterCreate and beforeDestroy.
 */
#include "win32_window.h"

#include "title_bar_theme.h"
#include "window_class.h"

namespace velmora::host::win32 {
namespace {

constexpr double kBaseDpi = 96.0;

// Decides when the shared window class can go: it stays registered while any
// window object lives.
int liveWindows = 0;

// Truncates toward zero: 1280 at 144 DPI (scale 1.5) gives 1920, and 15 at 120 DPI (scale 1.25)
// gives 18, not 18.75.
int scaled(int logical, double scale) { return static_cast<int>(logical * scale); }

// Non-client DPI scaling exists only on newer systems, so it is looked up at run time.
void enableNonClientDpiScaling(HWND window) {
    HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (!user32) return;
    using EnableNonClientDpiScaling = BOOL(WINAPI*)(HWND);
    // Through a generic function pointer: FARPROC's own signature is not the real one.
    const auto enable = reinterpret_cast<EnableNonClientDpiScaling>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable) enable(window);
    FreeLibrary(user32);
}

} // namespace

Win32Window::Win32Window(MonitorDpi monitorDpi) : monitorDpi_(std::move(monitorDpi)) { ++liveWindows; }

Win32Window::~Win32Window() {
    // Counted down first, so that the last object's destroyWindow sees zero and drops the class.
    --liveWindows;
    destroyWindow();
}

bool Win32Window::createWindow(const std::wstring& title, Point origin, Size size) {
    destroyWindow();
    ensureWindowClassRegistered(kClassName, windowProcedure);

    const HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
    const double scale = monitorDpi_(monitor) / kBaseDpi;
    // WM_NCCREATE arrives inside this call, so window_ is already set when it returns.
    const HWND window = CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, scaled(origin.x, scale),
                                        scaled(origin.y, scale), scaled(size.width, scale), scaled(size.height, scale),
                                        nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window) return false;
    applyTitleBarTheme(window);
    return afterCreate();
}

// The result is ShowWindow's: true if the window was visible before, so showing a hidden one gives
// false.
bool Win32Window::showWindow() { return ShowWindow(window_, SW_SHOWNORMAL); }

void Win32Window::destroyWindow() {
    beforeDestroy();
    if (window_) {
        // WM_DESTROY arrives inside this call and enters destroyWindow again, so beforeDestroy
        // runs twice on this path and an override must bear that.
        DestroyWindow(window_);
        window_ = nullptr;
    }
    if (liveWindows == 0) unregisterWindowClass(kClassName);
}

void Win32Window::embedContent(HWND content) {
    // Stored first because fillClientAreaWithContent reads it. The window must exist by now: a
    // null parent would make the content a child of the desktop.
    content_ = content;
    SetParent(content, window_);
    fillClientAreaWithContent();
    SetFocus(content);
}

void Win32Window::setQuitOnClose(bool quitOnClose) { quitOnClose_ = quitOnClose; }

RECT Win32Window::clientArea() const {
    RECT area{};
    GetClientRect(window_, &area);
    return area;
}

HWND Win32Window::windowHandle() const { return window_; }

bool Win32Window::afterCreate() { return true; }

void Win32Window::beforeDestroy() {}

void Win32Window::fillClientAreaWithContent() {
    if (!content_) return;
    const RECT area = clientArea();
    MoveWindow(content_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

LRESULT Win32Window::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    switch (message) {
        case WM_DESTROY:
            // Cleared first: the window is already going, and destroyWindow must not call
            // DestroyWindow on it again.
            window_ = nullptr;
            destroyWindow();
            if (quitOnClose_) PostQuitMessage(0);
            return 0;
        case WM_SIZE:
            fillClientAreaWithContent();
            return 0;
        case WM_ACTIVATE:
            if (content_) SetFocus(content_);
            return 0;
        case WM_DPICHANGED: {
            const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_DWMCOLORIZATIONCOLORCHANGED:
            applyTitleBarTheme(window);
            return 0;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        enableNonClientDpiScaling(window);
        self->window_ = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    // Messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object here and get
    // the default handling.
    if (auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return self->handleMessage(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace velmora::host::win32
