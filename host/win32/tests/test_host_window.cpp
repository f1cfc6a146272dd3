/*
 * Checks the host's window and its whole run inside the test process, with a FakeEngine in place
 * of the engine library. Each case first sets how the fake behaves, then creates a HostWindow or
 * calls runHostProgram, and finally reads back what the fake recorded. Most of the window work is
 * driven with SendMessageW, which returns only after the message is handled, so results can be
 * checked on the next line. The engine is declared before the window that refers to it and
 * therefore outlives it.
 */
#include <cstdio>
#include <io.h>

#include "fake_engine.h"
#include "host_program.h"
#include "host_window.h"
#include "test_runner.h"

namespace {

using velmora::host::win32::engineProject;
using velmora::host::win32::HostWindow;
using velmora::host::win32::runHostProgram;
using velmora::host::win32::Win32Window;
using velmora::test::FakeEngine;

// Standard error goes to a file for the lifetime of this object.
class CapturedStandardError {
public:
    CapturedStandardError() : file_(std::tmpfile()), saved_(_dup(2)) {
        // Text still buffered belongs to the old target, so it is flushed before descriptor 2 is
        // pointed at the file.
        std::fflush(stderr);
        _dup2(_fileno(file_), 2);
    }
    // Descriptor 2 is put back before the file closes; after text() that step does nothing.
    ~CapturedStandardError() {
        restore();
        std::fclose(file_);
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    // Ends the capture: descriptor 2 is restored first, which also flushes what is pending, so the
    // file is complete when it is read from the start.
    std::string text() {
        restore();
        std::rewind(file_);
        std::string captured;
        // The character is kept as an int so that a 0xFF byte is not mistaken for EOF.
        for (int c; (c = std::fgetc(file_)) != EOF;) captured += static_cast<char>(c);
        return captured;
    }

private:
    // Can be called repeatedly. The first call sets saved_ to -1, so the saved descriptor is
    // closed once even when both text() and the destructor get here.
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        _dup2(saved_, 2);
        _close(saved_);
        saved_ = -1;
    }

    FILE* file_;
    int saved_;
};

std::vector<std::string> expectedPlugins() {
    return {"velmora_audio_playback", "velmora_mpv_libraries_video", "velmora_video_output",
            "velmora_screen_brightness"};
}

// The lookup succeeds only while the class is registered for this module, so it shows whether the
// host has cleaned up.
bool windowClassRegistered() {
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    return GetClassInfoExW(GetModuleHandleW(nullptr), Win32Window::kClassName, &info);
}

} // namespace

TEST_CASE("the engine's view fills the window, which shows with the first frame") {
    FakeEngine engine;
    HostWindow window(engine, engineProject(L"data", {}));
    REQUIRE(window.createWindow(L"velmora", {10, 10}, {640, 480}));

    // The view is compared with the client area, not with the requested 640 by 480, because the
    // frame and title bar take part of the window.
    const RECT area = window.clientArea();
    EXPECT_EQ(engine.view.width, area.right - area.left);
    EXPECT_EQ(engine.view.height, area.bottom - area.top);
    EXPECT_EQ(engine.view.plugins, expectedPlugins());
    EXPECT_TRUE(GetParent(engine.view.window) == window.windowHandle());
    EXPECT_EQ(engine.view.redrawRequests, 1);

    // Creation alone must leave the window hidden; only the frame drawn below may show it.
    EXPECT_TRUE(!IsWindowVisible(window.windowHandle()));
    REQUIRE(engine.pendingFrame != nullptr);
    engine.drawFrame();
    EXPECT_TRUE(IsWindowVisible(window.windowHandle()));
}

TEST_CASE("the engine sees window messages first; font changes reload its fonts") {
    FakeEngine engine;
    // The fake answers this message with 42, and the same value coming back from SendMessageW
    // shows that the host returned the engine's result.
    engine.handledMessage = WM_APP + 7;
    engine.handledResult = 42;
    HostWindow window(engine, engineProject(L"data", {}));
    REQUIRE(window.createWindow(L"velmora", {10, 10}, {640, 480}));

    EXPECT_EQ(SendMessageW(window.windowHandle(), WM_APP + 7, 0, 0), LRESULT{42});
    // The fake does not answer this message yet, so it is offered to the engine and then still
    // handled by the host.
    SendMessageW(window.windowHandle(), WM_FONTCHANGE, 0, 0);
    EXPECT_EQ(engine.view.fontReloads, 1);
    EXPECT_EQ(engine.view.offeredMessages.back(), UINT{WM_FONTCHANGE});

    // A font change the engine answers itself is not passed on as a reload.
    engine.handledMessage = WM_FONTCHANGE;
    SendMessageW(window.windowHandle(), WM_FONTCHANGE, 0, 0);
    // The count stays at 1, the reload from the earlier message.
    EXPECT_EQ(engine.view.fontReloads, 1);
}

TEST_CASE("closing shuts the engine down before the window goes") {
    FakeEngine engine;
    HostWindow window(engine, engineProject(L"data", {}));
    REQUIRE(window.createWindow(L"velmora", {10, 10}, {640, 480}));
    SendMessageW(window.windowHandle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(engine.view.released);
    // The order matters because the engine's view is a child of this window.
    EXPECT_TRUE(engine.view.topLevelAliveAtRelease);
    EXPECT_TRUE(window.windowHandle() == nullptr);
}

TEST_CASE("the program runs until its window is closed, then ends with 0") {
    FakeEngine engine;
    engine.drawsFrameOnRedraw = true;
    bool visibleAtFirstFrame = false;
    // Posting WM_CLOSE after the frame is what ends the message loop; without it runHostProgram
    // would not return.
    engine.afterFrame = [&](HWND topLevel) {
        visibleAtFirstFrame = IsWindowVisible(topLevel);
        PostMessageW(topLevel, WM_CLOSE, 0, 0);
    };

    EXPECT_EQ(runHostProgram(engine, {"canción", "--verbose"}), 0);
    EXPECT_TRUE(visibleAtFirstFrame);
    EXPECT_TRUE(engine.view.released);
    EXPECT_TRUE(!windowClassRegistered());

    // Checked first because front() on an empty vector is undefined.
    REQUIRE(engine.projects.size() == 1);
    const auto& project = engine.projects.front();
    EXPECT_TRUE(project.assetFolder == L"data\\assets");
    EXPECT_TRUE(project.icuDataFile == L"data\\icudtl.dat");
    EXPECT_TRUE(project.appLibrary == L"data\\app.dll");
    EXPECT_EQ(project.entryArguments, (std::vector<std::string>{"canción", "--verbose"}));
}

TEST_CASE("an engine that cannot make its view ends the program with 1 and says so") {
    FakeEngine engine;
    engine.makesView = false;
    // Must exist before the program runs, since only output written during its lifetime is caught.
    CapturedStandardError standardError;
    EXPECT_EQ(runHostProgram(engine, {}), 1);
    EXPECT_EQ(standardError.text(), std::string("Failed to create view controller.\n"));
    // The failing path has to unregister the window class too.
    EXPECT_TRUE(!windowClassRegistered());
}
