/*
 * Tests the base window class on its own, using real windows and no engine. ProbeWindow fixes the
 * DPI and notes the frame it is created with, while the other helpers read window and thread state
 * through the Windows API. Messages are sent rather than posted, so no message loop runs, and a
 * quit request is looked for in the queue afterwards. The window class is shared by the whole
 * process, so windows left alive by one case would affect the checks on its registration.
 */
#include <memory>
#include <optional>

#include "test_runner.h"
#include "win32_window.h"

namespace {

using velmora::host::win32::Win32Window;

struct Frame {
    int x, y, width, height;
    bool operator==(const Frame&) const = default;
};
// Lets describe print a frame in a failure message, including one held in an optional.
std::ostream& operator<<(std::ostream& out, const Frame& frame) {
    return out << '(' << frame.x << ", " << frame.y << ") " << frame.width << " x " << frame.height;
}

// A window on a monitor of the given DPI that remembers the frame it was
// created with. The frame is read from the creation message because the
// headless display clips windows to its small screen afterwards.
class ProbeWindow : public Win32Window {
public:
    // The DPI is captured by value because the base class calls the function after this
    // constructor's parameter is gone.
    explicit ProbeWindow(UINT dpi = 96) : Win32Window([dpi](HMONITOR) { return dpi; }) {}

    // Empty until WM_CREATE arrives, so a window that was never created cannot match an expected
    // frame.
    std::optional<Frame> createdFrame;

protected:
    // Only observes: each message still goes to the base class. The values are copied because the
    // creation structure is valid only during the message.
    LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override {
        if (message == WM_CREATE) {
            const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
            createdFrame = Frame{creation->x, creation->y, creation->cx, creation->cy};
        }
        return Win32Window::handleMessage(window, message, wparam, lparam);
    }
};

bool classRegistered() {
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    return GetClassInfoExW(GetModuleHandleW(nullptr), Win32Window::kClassName, &info);
}

RECT windowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Takes the quit message out of the queue as it reads it, so one pass cannot leave it for the
// next. Returns nothing when no quit was requested.
std::optional<WPARAM> pendingQuitCode() {
    MSG message;
    if (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return message.wParam;
    return std::nullopt;
}

// The message-only parent is temporary, as a WS_CHILD window needs one at creation. The 10 by 10
// size differs from the client areas tested, so a missing resize is noticed.
HWND makeContent() {
    return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

} // namespace

TEST_CASE("origin and size are scaled by the monitor's DPI and truncated") {
    struct Case {
        UINT dpi;
        Frame expected;
    };
    // The factor is the DPI divided by 96. At 120 it is 1.25, so 10 becomes 12.5 and is cut to 12,
    // while 1280 becomes 1600; at 168 it is 1.75, so 10 becomes 17.5 and is cut to 17.
    const Case cases[] = {
        {96, {10, 10, 1280, 720}},
        {120, {12, 12, 1600, 900}},
        {144, {15, 15, 1920, 1080}},
        {168, {17, 17, 2240, 1260}},
    };
    for (const Case& testCase : cases) {
        ProbeWindow window(testCase.dpi);
        REQUIRE(window.createWindow(L"velmora", {10, 10}, {1280, 720}));
        EXPECT_EQ(window.createdFrame, std::optional{testCase.expected});
    }
}

TEST_CASE("a new window starts hidden, with the program's icon, and shows on request") {
    ProbeWindow window;
    REQUIRE(window.createWindow(L"velmora", {10, 10}, {1280, 720}));
    const HWND handle = window.windowHandle();
    EXPECT_TRUE(!IsWindowVisible(handle));
    EXPECT_TRUE(GetClassLongPtrW(handle, GCLP_HICON) != 0);
    window.showWindow();
    EXPECT_TRUE(IsWindowVisible(handle));
}

TEST_CASE("the window class is shared while windows live and goes with the last one") {
    // Held by pointer so that the end of each object can be timed separately from the closing of
    // its window.
    auto first = std::make_unique<ProbeWindow>();
    auto second = std::make_unique<ProbeWindow>();
    REQUIRE(first->createWindow(L"one", {10, 10}, {300, 200}));
    REQUIRE(second->createWindow(L"two", {20, 20}, {300, 200}));
    // Equal atoms mean both windows use one registration.
    EXPECT_EQ(GetClassWord(first->windowHandle(), GCW_ATOM), GetClassWord(second->windowHandle(), GCW_ATOM));

    // Closing a window keeps the class while its object lives.
    first->destroyWindow();
    EXPECT_TRUE(classRegistered());
    first.reset();
    EXPECT_TRUE(classRegistered());
    second.reset();
    EXPECT_TRUE(!classRegistered());

    // After the class is gone, a new window has to register it again.
    ProbeWindow third;
    EXPECT_TRUE(third.createWindow(L"three", {10, 10}, {300, 200}));
}

TEST_CASE("creating again replaces the earlier window") {
    ProbeWindow window;
    REQUIRE(window.createWindow(L"first", {10, 10}, {300, 200}));
    // Kept now because windowHandle() gives the new window after the second call.
    const HWND earlier = window.windowHandle();
    REQUIRE(window.createWindow(L"second", {10, 10}, {300, 200}));
    EXPECT_TRUE(!IsWindow(earlier));
    EXPECT_TRUE(IsWindow(window.windowHandle()));
}

TEST_CASE("closing ends the message loop with code 0 only for a quit-on-close window") {
    for (const bool quitOnClose : {true, false}) {
        ProbeWindow window;
        REQUIRE(window.createWindow(L"velmora", {10, 10}, {300, 200}));
        window.setQuitOnClose(quitOnClose);
        SendMessageW(window.windowHandle(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(window.windowHandle() == nullptr);
        // An optional tells a quit with code 0 apart from no quit at all.
        EXPECT_EQ(pendingQuitCode(), quitOnClose ? std::optional<WPARAM>{0} : std::nullopt);
    }
}

TEST_CASE("embedded content fills the client area through resizes") {
    ProbeWindow window;
    REQUIRE(window.createWindow(L"velmora", {10, 10}, {400, 300}));
    const HWND content = makeContent();
    window.embedContent(content);
    EXPECT_TRUE(GetParent(content) == window.windowHandle());

    for (const SIZE size : {SIZE{400, 300}, SIZE{640, 480}}) {
        // The flags keep position and stacking order, so the two zeros are ignored.
        SetWindowPos(window.windowHandle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        RECT contentArea{};
        GetClientRect(content, &contentArea);
        // Client rectangles start at 0, 0, so this compares sizes.
        EXPECT_TRUE(sameRect(contentArea, window.clientArea()));
    }
}

TEST_CASE("a DPI change moves the window to the suggested rectangle") {
    ProbeWindow window;
    REQUIRE(window.createWindow(L"velmora", {10, 10}, {400, 300}));
    // Differs from the created window in both position and size, now 600 by 480, so ignoring
    // either part fails. The pointer to this local stays valid because SendMessageW waits for the
    // handler.
    const RECT suggested{40, 50, 640, 530};
    SendMessageW(window.windowHandle(), WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_TRUE(sameRect(windowRect(window.windowHandle()), suggested));
}
