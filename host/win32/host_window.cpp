#include "host_window.h"

#include <cstdio>
#include <string_view>

namespace velmora::host::win32 {
namespace {

// The engine's native plugins, in the order they must be registered.
constexpr std::string_view kNativePlugins[] = {
    "velmora_audio_playback",
    "velmora_mpv_libraries_video",
    "velmora_video_output",
    "velmora_screen_brightness",
};

} // namespace

HostWindow::HostWindow(Engine& engine, EngineProject project)
    : Win32Window([&engine](HMONITOR monitor) { return engine.dpiForMonitor(monitor); }),
      engine_(engine),
      project_(std::move(project)) {}

bool HostWindow::afterCreate() {
    if (!Win32Window::afterCreate()) return false;

    const RECT area = clientArea();
    view_ = engine_.createView(area.right - area.left, area.bottom - area.top, project_);
    if (!view_) {
        std::fputs("Failed to create view controller.\n", stderr);
        return false;
    }
    for (const std::string_view plugin : kNativePlugins) view_->registerPlugin(plugin);
    embedContent(view_->window());

    // Shown only with its first frame, so the user never sees an empty window.
    view_->onNextFrame([this] { showWindow(); });
    // The first frame may have been drawn before the callback was in place.
    view_->forceRedraw();
    return true;
}

void HostWindow::beforeDestroy() {
    view_.reset();
    Win32Window::beforeDestroy();
}

LRESULT HostWindow::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    if (view_) {
        if (const auto result = view_->handleTopLevelMessage(window, message, wparam, lparam)) return *result;
        if (message == WM_FONTCHANGE) view_->reloadSystemFonts();
    }
    return Win32Window::handleMessage(window, message, wparam, lparam);
}

} // namespace velmora::host::win32
