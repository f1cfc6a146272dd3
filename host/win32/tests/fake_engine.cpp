/*
 * Stands in for the engine with a bare child window and records what the host asks of it. The view
 * writes to a log held by the engine and leaves its frame callback there too. A redraw request can
 * post a message to the child window, whose procedure calls back into drawFrame, so the engine
 * must outlive its views and any frame still posted.
 */
#include "fake_engine.h"

#include <utility>

namespace velmora::test {
namespace {

constexpr const wchar_t* kViewClass = L"VELMORA_FAKE_ENGINE_VIEW";
constexpr UINT kDrawFrame = WM_APP + 1;

LRESULT CALLBACK viewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kDrawFrame) {
        reinterpret_cast<FakeEngine*>(lparam)->drawFrame();
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

HWND makeViewWindow(int width, int height) {
    // A function-local static, so the class is registered once however many views are made;
    // registering the same name again would fail.
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = viewProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kViewClass;
        return RegisterClassW(&windowClass) != 0;
    }();
    if (!registered) return nullptr;
    // A child with no parent yet: the host adopts it.
    return CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

class FakeView : public host::win32::EngineView {
public:
    FakeView(FakeEngine& engine, FakeViewLog& log) : engine_(engine), log_(log) {}
    ~FakeView() override {
        log_.released = true;
        // Read before DestroyWindow, because the top-level window is found by walking up from the
        // child.
        log_.topLevelAliveAtRelease = IsWindow(GetAncestor(log_.window, GA_ROOT));
        DestroyWindow(log_.window);
    }
    FakeView(const FakeView&) = delete;
    FakeView& operator=(const FakeView&) = delete;

    HWND window() const override { return log_.window; }

    std::optional<LRESULT> handleTopLevelMessage(HWND, UINT message, WPARAM, LPARAM) override {
        log_.offeredMessages.push_back(message);
        if (message == engine_.handledMessage) return engine_.handledResult;
        return std::nullopt;
    }

    void onNextFrame(std::function<void()> callback) override { engine_.pendingFrame = std::move(callback); }

    void forceRedraw() override {
        ++log_.redrawRequests;
        // Posted rather than called directly, so the frame is drawn from the message loop after
        // this function has returned.
        if (engine_.drawsFrameOnRedraw) PostMessageW(log_.window, kDrawFrame, 0, reinterpret_cast<LPARAM>(&engine_));
    }

    void reloadSystemFonts() override { ++log_.fontReloads; }
    void registerPlugin(std::string_view pluginName) override { log_.plugins.emplace_back(pluginName); }

private:
    FakeEngine& engine_;
    FakeViewLog& log_;
};

} // namespace

std::unique_ptr<host::win32::EngineView> FakeEngine::createView(int width, int height,
                                                                const host::win32::EngineProject& project) {
    projects.push_back(project);
    if (!makesView) return nullptr;
    // Each view starts with an empty log, while projects keeps growing and also counts requests
    // that made no view. Views refer to this one member, so an earlier view still alive would
    // write into the new log.
    view = FakeViewLog{};
    view.width = width;
    view.height = height;
    view.window = makeViewWindow(width, height);
    return std::make_unique<FakeView>(*this, view);
}

void FakeEngine::drawFrame() {
    // The slot is emptied before the call, so a callback runs once and may itself ask for another
    // frame without losing that request. afterFrame runs even when nothing was pending.
    if (auto frameDrawn = std::exchange(pendingFrame, nullptr)) frameDrawn();
    if (afterFrame) afterFrame(GetAncestor(view.window, GA_ROOT));
}

} // namespace velmora::test
