// Work deferred behind the window's first frame: it waits for that frame, runs
// once, runs anyway when the window is never drawn, and never outlives its context.
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "core/after_first_frame.h"
#include "support/event_loop.h"

using namespace velmora;
using namespace velmora::testing;
using namespace std::chrono_literals;

namespace {

// A window whose first frame deferred work waits for, until the window is gone.
struct AwaitedWindow {
    AwaitedWindow() { after_first_frame::awaitFrameOf(window.get()); }
    std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
};

} // namespace

TEST(AfterFirstFrame, RunsAtOnceWhenNoFrameIsAwaited) {
    int runs = 0;
    QObject context;
    after_first_frame::run(&context, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST(AfterFirstFrame, WaitsForTheFirstFrameAndRunsOnce) {
    AwaitedWindow awaited;
    QObject context;
    int runs = 0;
    after_first_frame::run(&context, [&] { ++runs; });
    spinFor(50ms);
    EXPECT_EQ(runs, 0) << "ran before the window was drawn";

    awaited.window->resize(64, 64);
    awaited.window->show();
    ASSERT_TRUE(spinUntil([&] { return runs > 0; }, 900ms)) << "the first frame did not let the work run";
    spinFor(200ms);
    EXPECT_EQ(runs, 1);
    // Later work no longer waits.
    after_first_frame::run(&context, [&] { ++runs; });
    EXPECT_EQ(runs, 2);
}

TEST(AfterFirstFrame, RunsAfterAWhileForAWindowNeverDrawnButNotForAContextGone) {
    AwaitedWindow awaited;
    QObject context;
    int runs = 0;
    int runsOfGone = 0;
    after_first_frame::run(&context, [&] { ++runs; });
    {
        QObject gone;
        after_first_frame::run(&gone, [&] { ++runsOfGone; });
    }
    ASSERT_TRUE(spinUntil([&] { return runs > 0; }, 3s));
    EXPECT_EQ(runsOfGone, 0);
}
