#pragma once

#include <functional>
#include <string>
#include <windows.h>

namespace velmora::host::win32 {

// A top-level window that holds one child content window and scales itself
// for the DPI of the monitor it opens on.
class Win32Window {
public:
    struct Point {
        int x;
        int y;
    };
    struct Size {
        int width;
        int height;
    };
    using MonitorDpi = std::function<UINT(HMONITOR)>;

    // The class name every window of this program is registered under.
    static constexpr const wchar_t* kClassName = L"VELMORA_HOST_WINDOW";

    explicit Win32Window(MonitorDpi monitorDpi);
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Title, origin and size are logical; the window is created hidden.
    bool createWindow(const std::wstring& title, Point origin, Size size);
    bool showWindow();
    void destroyWindow();

    // Makes the window a child filling the client area, with the keyboard focus.
    void embedContent(HWND content);
    void setQuitOnClose(bool quitOnClose);
    RECT clientArea() const;
    HWND windowHandle() const;

protected:
    virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    virtual bool afterCreate();
    virtual void beforeDestroy();

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    void fillClientAreaWithContent();

    MonitorDpi monitorDpi_;
    HWND window_ = nullptr;
    HWND content_ = nullptr;
    bool quitOnClose_ = false;
};

} // namespace velmora::host::win32
