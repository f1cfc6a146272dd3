/*
 * Checks volume steps, muting, fades and the sleep timer by comparing the controller's state with
 * the commands the player recorded. The controller holds levels from 0 to 1 while the engine gets
 * 0 to 100, so 0.3 arrives as "volume 30". Fades are coroutines: waiting for one shows the whole
 * ramp, while keeping its task and spinning the loop lets a test interrupt it midway. Delays come
 * from fastTiming and are stretched where a fade has to be still running when something else
 * happens.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/controller_fixture.h"

using namespace velmora;
using namespace velmora::testing;
using std::chrono::milliseconds;

namespace {

class Volume : public ControllerFixture {
protected:
    // Picks the levels out of the command log in the order they were sent, so a fade can be read
    // as a list of numbers.
    QList<double> engineVolumes() const {
        QList<double> levels;
        for (const QString& command : player->commands) {
            // "volume " is seven characters long, so the number starts at index 7.
            if (command.startsWith(QLatin1String("volume "))) levels << command.mid(7).toDouble();
        }
        return levels;
    }
};

TEST_F(Volume, SetVolumeClampsAndMutesAtZero) {
    QCoro::waitFor(controller->setVolume(1.4));
    EXPECT_DOUBLE_EQ(controller->volume(), 1.0);
    QCoro::waitFor(controller->setVolume(0.6));
    // Zero mutes, and the level before it, 0.6, is kept for the return.
    QCoro::waitFor(controller->setVolume(0));
    EXPECT_TRUE(controller->isMuted());
    EXPECT_DOUBLE_EQ(controller->volumeBeforeMute(), 0.6);
    EXPECT_DOUBLE_EQ(controller->effectiveVolume(), 0.0);
}

TEST_F(Volume, NumbersThatAreNotFiniteLeaveTheVolumeAlone) {
    QCoro::waitFor(controller->setVolume(0.6));
    // Clamping alone would turn the infinities into 1 and 0, and 0 would mute. Such input has to
    // be turned away before that.
    for (const double odd : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        QCoro::waitFor(controller->setVolume(odd));
        EXPECT_DOUBLE_EQ(controller->volume(), 0.6);
        EXPECT_FALSE(controller->isMuted());
    }
}

TEST_F(Volume, StepsRoundToWholePercent) {
    QCoro::waitFor(controller->setVolume(0.97));
    // A step is 5 %, so 0.97 would reach 1.02 and stops at 1. Below, 0.03 less a step stops at 0
    // and therefore mutes.
    QCoro::waitFor(controller->increaseVolume());
    EXPECT_DOUBLE_EQ(controller->volume(), 1.0);
    QCoro::waitFor(controller->setVolume(0.03));
    QCoro::waitFor(controller->decreaseVolume());
    EXPECT_DOUBLE_EQ(controller->volume(), 0.0);
    EXPECT_TRUE(controller->isMuted());
}

TEST_F(Volume, MuteRemembersTheLevel) {
    QCoro::waitFor(controller->setVolume(0.6));
    QCoro::waitFor(controller->toggleMute());
    EXPECT_TRUE(controller->isMuted());
    EXPECT_DOUBLE_EQ(controller->volume(), 0.0);
    // The step is added to the current 0, not to the remembered 0.6.
    QCoro::waitFor(controller->increaseVolume());
    EXPECT_FALSE(controller->isMuted());
    EXPECT_DOUBLE_EQ(controller->volume(), 0.05) << "unmuting by a step starts from the muted level";

    QCoro::waitFor(controller->setVolume(0.6));
    QCoro::waitFor(controller->toggleMute());
    QCoro::waitFor(controller->toggleMute());
    EXPECT_DOUBLE_EQ(controller->volume(), 0.6);

    QCoro::waitFor(controller->setVolume(0.05));
    QCoro::waitFor(controller->toggleMute());
    QCoro::waitFor(controller->toggleMute());
    EXPECT_DOUBLE_EQ(controller->volume(), 0.85) << "a remembered level of 0.05 is too low to return to";
}

TEST_F(Volume, FadeInStartsAtEightPercentButNotBelowFourAndEndsAtTheTarget) {
    // 8 % of 30 is 2.4, below the floor of 4, so this level makes the floor show.
    QCoro::waitFor(controller->setVolume(0.3));
    player->commands.clear();
    QCoro::waitFor(controller->playSmoothly());
    const QList<double> levels = engineVolumes();
    ASSERT_EQ(levels.size(), 12);
    EXPECT_DOUBLE_EQ(levels.first(), 4.0);
    EXPECT_EQ(player->commands.at(1), "play");
    EXPECT_DOUBLE_EQ(levels.last(), 30.0);
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end()));
}

TEST_F(Volume, FadeOutPausesAndRestoresTheLevel) {
    // No level was set, so the fade starts from the controller's initial 0.85. The log is not
    // cleared either: the count of 15 also requires that no level was sent earlier.
    QCoro::waitFor(controller->pauseSmoothly());
    const QList<double> levels = engineVolumes();
    ASSERT_EQ(levels.size(), 15);
    // Index 13 is the silence at the end of the ramp; the one level after it puts 85 back, so the
    // next playback is not silent.
    EXPECT_DOUBLE_EQ(levels.at(13), 0.0);
    EXPECT_DOUBLE_EQ(levels.last(), 85.0);
    EXPECT_TRUE(player->commands.contains("pause"));
}

TEST_F(Volume, PlayDuringAFadeOutStopsItWithoutPausing) {
    auto fadeOut = controller->pauseSmoothly();
    // Lets the fade take some steps but not reach its end, where it would pause.
    spinFor(milliseconds(6));
    QCoro::waitFor(controller->playSmoothly());
    // Gives a fade that was not really stopped the time to reach its pause.
    spinFor(milliseconds(40));
    EXPECT_FALSE(player->commands.contains("pause"));
    EXPECT_DOUBLE_EQ(engineVolumes().last(), 85.0);
}

TEST_F(Volume, LoadDuringAFadeStopsTheFade) {
    controller->setTiming([] {
        ControllerTiming slow = fastTiming();
        slow.fadeOutStep = milliseconds(20);
        return slow;
    }());
    auto fadeOut = controller->pauseSmoothly();
    // With 20 ms between steps the fade has only just begun here. It needs 14 levels to reach
    // silence, about 280 ms, so the 400 ms waited below would be enough for a surviving fade to
    // pause the new track.
    spinFor(milliseconds(30));
    play(deviceTrack("device_1", mediaFile("a.mp3")));
    spinFor(milliseconds(400));
    EXPECT_FALSE(player->commands.contains("pause"));
}

// A fade still waiting for its next step when the controller goes ends there,
// instead of staying suspended for good with everything it holds.
class FadeWhenTheControllerGoes : public Volume, public ::testing::WithParamInterface<bool> {};

TEST_P(FadeWhenTheControllerGoes, EndsTheWaitForTheNextStep) {
    const bool fadeIn = GetParam();
    controller->setTiming([] {
        ControllerTiming slow = fastTiming();
        // The next step is a minute away, so within this test the task can finish only because the
        // controller went.
        slow.fadeInStep = milliseconds(60000);
        slow.fadeOutStep = milliseconds(60000);
        return slow;
    }());
    auto fade = fadeIn ? controller->playSmoothly() : controller->pauseSmoothly();
    spinFor(milliseconds(20));
    ASSERT_FALSE(fade.isReady());
    controller.reset();
    // Checked with no spinning in between: destroying the controller must itself end the wait.
    EXPECT_TRUE(fade.isReady());
}

INSTANTIATE_TEST_SUITE_P(InAndOut, FadeWhenTheControllerGoes, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FadeIn" : "FadeOut"; });

TEST_F(Volume, SleepTimerPausesAfterItsSecondsAndCanBeRemoved) {
    play(deviceTrack("device_1", mediaFile("a.mp3")));
    controller->setSleepTimer(std::chrono::seconds(3));
    EXPECT_EQ(controller->sleepTimerRemaining(), std::chrono::seconds(3));
    EXPECT_TRUE(spinUntil([&] { return controller->sleepTimerRemaining() == std::chrono::seconds(1); }));
    // With a second left the timer must not have touched playback yet.
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(spinUntil([&] { return !controller->sleepTimerRemaining(); }));
    // Waited for separately, because the remaining time may be gone before the player has stopped.
    EXPECT_TRUE(spinUntil([&] { return !player->isPlaying(); }));
    EXPECT_FALSE(controller->hasSleepTimer());

    controller->setSleepTimer(std::chrono::seconds(900));
    // Cleared so that removing the timer can be seen to send nothing, neither a pause nor a fade.
    player->commands.clear();
    controller->setSleepTimer(std::nullopt);
    EXPECT_FALSE(controller->hasSleepTimer());
    EXPECT_FALSE(controller->sleepTimerRemaining());
    EXPECT_TRUE(player->commands.isEmpty());
}

// The tests above run on shortened delays and would not notice a change to the real ones, so these
// are fixed here.
TEST(PlaybackTiming, StandardDelaysAndLimits) {
    const ControllerTiming timing = standardTiming();
    EXPECT_EQ(timing.fadeInStep, milliseconds(38));
    EXPECT_EQ(timing.fadeOutStep, milliseconds(50));
    EXPECT_EQ(timing.failureSkipDelay, milliseconds(1500));
    EXPECT_EQ(timing.minimumCompletionGap, milliseconds(1200));
    EXPECT_EQ(timing.streamResolveLimit, milliseconds(10'000));
    EXPECT_EQ(timing.streamOpenLimit, milliseconds(12'000));
    EXPECT_EQ(timing.sleepTimerTick, milliseconds(1000));
}

} // namespace
