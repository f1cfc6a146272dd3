#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine.h"

namespace velmora::test {

// What a fake view saw, kept by its engine so that it outlives the view.
struct FakeViewLog {
    int width = 0;
    int height = 0;
    HWND window = nullptr;
    std::vector<std::string> plugins;
    std::vector<UINT> offeredMessages;
    int redrawRequests = 0;
    int fontReloads = 0;
    bool released = false;
    // Whether the top-level window still existed when the view was released.
    bool topLevelAliveAtRelease = false;
};

// An engine whose view is a plain child window. Options choose how it behaves.
class FakeEngine : public host::win32::Engine {
public:
    UINT dpi = 96;
    bool makesView = true;
    // The view answers this message itself, with this result.
    UINT handledMessage = WM_NULL;
    LRESULT handledResult = 0;
    // Runs after a redraw request, once the message loop gets to it, as the
    // real engine draws a frame.
    bool drawsFrameOnRedraw = false;
    std::function<void(HWND topLevel)> afterFrame;

    std::vector<host::win32::EngineProject> projects;
    FakeViewLog view;
    std::function<void()> pendingFrame;

    UINT dpiForMonitor(HMONITOR) override { return dpi; }
    void resyncOutputStreams() override {}
    std::unique_ptr<host::win32::EngineView> createView(int width, int height,
                                                        const host::win32::EngineProject& project) override;

    // Draws the frame the host waits for, as if the engine had.
    void drawFrame();
};

} // namespace velmora::test
