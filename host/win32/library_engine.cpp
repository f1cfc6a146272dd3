/*
 * Adapts the engine library's C function table to the Engine and EngineView interfaces. The
 * constructor keeps either the table or the text of the load error. With a table, createView
 * passes the project on as C strings and wraps the handle it gets back in a view that forwards its
 * calls through the same table; without one, it prints the stored error.
 */
#include "library_engine.h"

#include <cstdio>
#include <shellscalingapi.h>
#include <string>

#include "host_platform.h"

namespace velmora::host::win32 {
namespace {

// Sole owner of one view handle. Copying is deleted because a second owner would destroy the same
// handle again.
class LibraryEngineView : public EngineView {
public:
    LibraryEngineView(const VelmoraEngineApi& api, VelmoraEngineView* view) : api_(api), view_(view) {}
    ~LibraryEngineView() override { api_.destroyView(view_); }
    LibraryEngineView(const LibraryEngineView&) = delete;
    LibraryEngineView& operator=(const LibraryEngineView&) = delete;

    HWND window() const override { return api_.viewWindow(view_); }

    std::optional<LRESULT> handleTopLevelMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override {
        LRESULT result = 0;
        // The return value, not the result, says whether the message was handled, so a handled
        // message with result 0 stays distinct from nullopt.
        if (api_.handleTopLevelMessage(view_, window, message, wparam, lparam, &result)) return result;
        return std::nullopt;
    }

    void onNextFrame(std::function<void()> callback) override {
        nextFrame_ = std::move(callback);
        // The table takes a plain function pointer, so the callback waits in nextFrame_ and this
        // object travels as the context. Another call before the frame replaces the waiting
        // callback.
        api_.onNextFrame(view_, &LibraryEngineView::frameDrawn, this);
    }

    void forceRedraw() override { api_.forceRedraw(view_); }
    void reloadSystemFonts() override { api_.reloadSystemFonts(view_); }
    void registerPlugin(std::string_view pluginName) override {
        // A string_view need not end in a null character; the temporary string adds one and lives
        // until the call returns.
        api_.registerPlugin(view_, std::string(pluginName).c_str());
    }

private:
    static void frameDrawn(void* context) {
        auto* self = static_cast<LibraryEngineView*>(context);
        // Taken out first: the callback may release this view.
        if (auto callback = std::move(self->nextFrame_)) callback();
    }

    const VelmoraEngineApi& api_;
    VelmoraEngineView* view_;
    std::function<void()> nextFrame_;
};

} // namespace

LibraryEngine::LibraryEngine(const std::filesystem::path& library) {
    const auto entry =
        reinterpret_cast<VelmoraEngineApiFunction>(loadLibrarySymbol(library, VELMORA_ENGINE_API_SYMBOL, loadError_));
    if (entry) api_ = entry();
}

UINT LibraryEngine::dpiForMonitor(HMONITOR monitor) {
    if (api_) return api_->dpiForMonitor(monitor);
    UINT dpiX = USER_DEFAULT_SCREEN_DPI;
    UINT dpiY = USER_DEFAULT_SCREEN_DPI;
    GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY);
    return dpiX;
}

void LibraryEngine::resyncOutputStreams() {
    if (api_) api_->resyncOutputStreams();
}

std::unique_ptr<EngineView> LibraryEngine::createView(int width, int height, const EngineProject& project) {
    if (!api_) {
        std::fprintf(stderr, "%s\n", loadError_.c_str());
        return nullptr;
    }
    // The pointers borrow from the project, and this array ends with the function, so the engine
    // has to copy what it keeps. Two arguments give argc 2, with no null entry after them.
    std::vector<const char*> argv;
    for (const std::string& argument : project.entryArguments) argv.push_back(argument.c_str());
    const VelmoraEngineProject engineProject{
        .assetFolder = project.assetFolder.c_str(),
        .icuDataFile = project.icuDataFile.c_str(),
        .appLibrary = project.appLibrary.c_str(),
        .argc = static_cast<int>(argv.size()),
        .argv = argv.data(),
    };
    VelmoraEngineView* view = api_->createView(width, height, &engineProject);
    if (!view) return nullptr;
    return std::make_unique<LibraryEngineView>(*api_, view);
}

} // namespace velmora::host::win32
