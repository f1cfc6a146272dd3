#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace velmora::host::win32 {

// What the user-interface engine needs to start: paths relative to the
// executable's folder (the engine resolves them) and the arguments for the
// application library's default entry point.
struct EngineProject {
    std::wstring assetFolder;
    std::wstring icuDataFile;
    std::wstring appLibrary;
    std::vector<std::string> entryArguments;
};

EngineProject engineProject(const std::wstring& dataFolder, std::vector<std::string> entryArguments);

// The engine's view controller: one child window that draws the application.
// Releasing it shuts the engine down.
class EngineView {
public:
    virtual ~EngineView() = default;

    virtual HWND window() const = 0;

    // The engine sees the top-level window's messages first; a value means it
    // handled the message and this is the result.
    virtual std::optional<LRESULT> handleTopLevelMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) = 0;

    // Called once, on the main thread, after the next frame has been drawn.
    virtual void onNextFrame(std::function<void()> callback) = 0;
    virtual void forceRedraw() = 0;
    virtual void reloadSystemFonts() = 0;

    // Hands the plugin with this name the registrar the engine keeps for it.
    virtual void registerPlugin(std::string_view pluginName) = 0;
};

// The embedding seam between the host and the user-interface engine.
class Engine {
public:
    virtual ~Engine() = default;

    virtual UINT dpiForMonitor(HMONITOR monitor) = 0;

    // Brings the engine's own copies of the standard streams into step after
    // the host reopened them onto a new console.
    virtual void resyncOutputStreams() = 0;

    // Null when the engine cannot make its view.
    virtual std::unique_ptr<EngineView> createView(int width, int height, const EngineProject& project) = 0;
};

} // namespace velmora::host::win32
