/*
 * Covers the two ends of a controller's life: the state it has right after construction and what
 * dispose() lets go. Each fixture test builds a controller around a fake player, with no database
 * or vault, so the values seen are the controller's own defaults. The player is handed over to the
 * controller, and the fixture keeps only a pointer that notices its deletion. Listeners and player
 * subscriptions are checked while the controller is live and again after it is disposed.
 */
#include <QPointer>
#include <gtest/gtest.h>

#include "fakes/fake_media_player.h"
#include "controller/app_controller.h"
#include "support/event_loop.h"

using namespace velmora;
using velmora::testing::FakeMediaPlayer;

namespace {

struct ControllerFixture : ::testing::Test {
    // Becomes null by itself when the player is deleted, which lets a test see the release without
    // owning the player.
    QPointer<FakeMediaPlayer> player;
    std::unique_ptr<AppController> controller;

    void SetUp() override {
        auto fake = std::make_unique<FakeMediaPlayer>();
        // Taken before the move below, after which the local pointer is empty.
        player = fake.get();
        controller = std::make_unique<AppController>(std::move(fake));
    }
};

TEST_F(ControllerFixture, EveryFieldStartsAtItsInitialValue) {
    const AppController& c = *controller;
    EXPECT_EQ(c.player(), player.data());
    // Stops the test here on null, because the next line goes through the pointer.
    ASSERT_NE(c.videoController(), nullptr);
    EXPECT_EQ(c.videoController()->player(), player.data());
    EXPECT_EQ(c.videoDisplayMode(), VideoDisplayMode::Preview);
    EXPECT_FALSE(c.currentStreamHasVideo());
    EXPECT_TRUE(c.libraryTracks().isEmpty());
    EXPECT_TRUE(c.playlists().isEmpty());
    EXPECT_TRUE(c.watchedFolders().isEmpty());
    EXPECT_EQ(c.libraryFilter(), LibraryFilter::All);
    EXPECT_EQ(c.librarySearchQuery(), QString());
    EXPECT_EQ(c.vaultSizeBytes(), 0);
    EXPECT_EQ(c.vaultPath(), QString());
    EXPECT_FALSE(c.isScanningDevice());
    EXPECT_TRUE(c.youtubeResults().isEmpty());
    EXPECT_FALSE(c.isSearchingYouTube());
    EXPECT_FALSE(c.youtubeSearchError().has_value());
    EXPECT_EQ(c.lastYouTubeQuery(), QString());
    EXPECT_TRUE(c.downloadTasks().empty());
    EXPECT_TRUE(c.queue().isEmpty());
    // No track is current while the queue is empty; 0 would name its first entry.
    EXPECT_EQ(c.currentIndex(), -1);
    EXPECT_FALSE(c.isPlaying());
    EXPECT_FALSE(c.isBuffering());
    EXPECT_EQ(c.position().count(), 0);
    EXPECT_EQ(c.duration().count(), 0);
    EXPECT_DOUBLE_EQ(c.volume(), 0.85);
    EXPECT_FALSE(c.isMuted());
    // Starts equal to the volume, so there is a level to return to even before the first mute.
    EXPECT_DOUBLE_EQ(c.volumeBeforeMute(), 0.85);
    EXPECT_EQ(c.eqPresetName(), QStringLiteral("Auto-Ajuste Inteligente"));
    EXPECT_FALSE(c.shuffleEnabled());
    EXPECT_EQ(c.loopMode(), LoopMode::Off);
    EXPECT_FALSE(c.playbackError().has_value());
    EXPECT_TRUE(c.eqActive());
    EXPECT_DOUBLE_EQ(c.preampGain(), 1.25);
    EXPECT_DOUBLE_EQ(c.bassGain(), 4);
    EXPECT_DOUBLE_EQ(c.midGain(), 1);
    EXPECT_DOUBLE_EQ(c.driverGain(), 2.5);
    EXPECT_DOUBLE_EQ(c.trebleGain(), 3.5);
    EXPECT_TRUE(c.autoConsole());
    EXPECT_TRUE(c.autoGainEnhancer());
    EXPECT_TRUE(c.autoBass());
    EXPECT_TRUE(c.autoClarity());
    EXPECT_FALSE(c.chucheroFilter());
    EXPECT_FALSE(c.bassBlastMode());
    EXPECT_FALSE(c.vocalPunchMode());
    EXPECT_FALSE(c.tweeterAirMode());
    EXPECT_EQ(c.zoomDiModel(), 1);
    EXPECT_DOUBLE_EQ(c.zoomSubDepth(), 7);
    EXPECT_DOUBLE_EQ(c.zoomDrive(), 5);
    EXPECT_TRUE(c.zoomBassContour());
    EXPECT_TRUE(c.zoomBassSustain());
    EXPECT_FALSE(c.tamboraPunch());
    EXPECT_DOUBLE_EQ(c.tamboraPaloGain(), 35);
    EXPECT_DOUBLE_EQ(c.tamboraGolpeGain(), 30);
    EXPECT_TRUE(c.tamboraAntiMud());
    EXPECT_TRUE(c.tamboraSnap());
    EXPECT_FALSE(c.hasSleepTimer());
    EXPECT_FALSE(c.sleepTimerRemaining().has_value());
    EXPECT_FALSE(c.updateInfo().has_value());
    EXPECT_FALSE(c.isCheckingForUpdates());
    EXPECT_FALSE(c.isUpdating());
    EXPECT_DOUBLE_EQ(c.updateProgress(), 0.0);
    EXPECT_FALSE(c.updateStatusMessage().has_value());
    EXPECT_FALSE(c.isLoadingTrack());
    EXPECT_EQ(c.consecutiveFailures(), 0);
    // Midnight of 1 January 1970 in local time, not UTC; a UTC value would differ wherever the
    // local offset is not zero.
    EXPECT_EQ(c.lastCompletionAt(), QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(c.playRequestCount(), 0);
    EXPECT_EQ(c.loadGeneration(), 0);
}

TEST_F(ControllerFixture, SubscribesToAllSevenPlayerStreamsBeforeTheConstructorReturns) {
    // Checked without running the event loop, so the subscriptions must have been made during
    // construction and no early signal is missed.
    EXPECT_EQ(controller->activePlayerSubscriptionCount(), 7);
}

TEST_F(ControllerFixture, ListenersRunInRegistrationOrderUntilRemoved) {
    QStringList calls;
    controller->addListener([&] { calls << "first"; });
    const int second = controller->addListener([&] { calls << "second"; });
    controller->notifyListeners();
    // Only the listener with this number goes: the second round calls "first" alone, which gives
    // three calls in all.
    controller->removeListener(second);
    controller->notifyListeners();
    EXPECT_EQ(calls, (QStringList{"first", "second", "first"}));
}

TEST_F(ControllerFixture, DisposeCancelsSubscriptionsReleasesThePlayerAndSilencesListeners) {
    int notifications = 0;
    controller->addListener([&] { ++notifications; });
    controller->dispose();

    EXPECT_EQ(controller->activePlayerSubscriptionCount(), 0);
    // The controller drops its pointer at once, but the player itself may be deleted later from
    // the event loop, hence the wait below.
    EXPECT_EQ(controller->player(), nullptr);
    EXPECT_TRUE(velmora::testing::spinUntil([&] { return player.isNull(); }));
    // Even an explicit notification reaches nobody now, and dispose() itself must not have
    // notified either, as the count is still 0.
    controller->notifyListeners();
    EXPECT_EQ(notifications, 0);
}

TEST(ControllerDispose, WithNothingStartedCancelsNothingAndDoesNotFail) {
    AppController controller(std::make_unique<FakeMediaPlayer>());
    EXPECT_FALSE(controller.hasSleepTimer());
    controller.dispose();
    // A second call must do no harm, since an owner may dispose of the controller explicitly
    // before destroying it.
    controller.dispose();
    EXPECT_EQ(controller.activePlayerSubscriptionCount(), 0);
}

} // namespace
