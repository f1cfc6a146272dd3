// A machine whose libmpv cannot be used: this program runs with a stand-in
// library of that name first on its search path (an empty one, so opening it
// works and finding its functions does not). Nothing can play; the player says
// why in one Spanish message and everything else keeps working.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "playback/media_error.h"
#include "playback/mpv_media_player.h"
#include "support/controller_fixture.h"

using namespace velmora;
using namespace velmora::testing;
using namespace std::chrono_literals;

namespace {

// Written by recordOutcome and polled by the test. While finished is false the command is still
// pending; finished with no error means it succeeded.
struct Outcome {
    bool finished = false;
    std::optional<MediaError::Kind> error;
};

// Both arguments are taken by value so that they live in the coroutine's frame across the
// suspension, after follow has returned. finished is set last, once the error is in place.
QCoro::Task<> recordOutcome(QCoro::Task<> command, std::shared_ptr<Outcome> outcome) {
    try {
        co_await std::move(command);
    } catch (const MediaError& error) {
        outcome->error = error.kind();
    }
    outcome->finished = true;
}

std::shared_ptr<Outcome> follow(QCoro::Task<> command) {
    auto outcome = std::make_shared<Outcome>();
    // The returned task is dropped: a QCoro task starts at once and goes on without its task
    // object, and the shared outcome outlives whichever side ends first.
    recordOutcome(std::move(command), outcome);
    return outcome;
}

MpvPlayerSettings silent() { return MpvPlayerSettings{.audioOutput = QStringLiteral("null")}; }

} // namespace

TEST(EngineUnavailable, CommandsGivenBeforeAndAfterTheFailedStartFailAsSuch) {
    MpvMediaPlayer player(silent());
    // Neither command is awaited, so both are given before the event loop runs and the engine's
    // start can fail. One failed start has to answer both.
    const auto opening = follow(player.open(QStringLiteral("/nonexistent/tone.m4a")));
    const auto volume = follow(player.setVolume(50));
    ASSERT_TRUE(spinUntil([&] { return opening->finished && volume->finished; }));
    EXPECT_EQ(opening->error, MediaError::Kind::engineUnavailable);
    EXPECT_EQ(volume->error, MediaError::Kind::engineUnavailable);
    EXPECT_EQ(player.handle(), nullptr);

    const auto later = follow(player.play());
    ASSERT_TRUE(spinUntil([&] { return later->finished; }));
    EXPECT_EQ(later->error, MediaError::Kind::engineUnavailable);

    // Disposal has no engine to release here and still has to complete without an error.
    const auto release = follow(player.dispose());
    ASSERT_TRUE(spinUntil([&] { return release->finished; }));
    EXPECT_FALSE(release->error);
}

TEST(EngineUnavailable, PlayingShowsWhyOnceWithoutSkippingAndTheLibraryWorksOn) {
    QTemporaryDir support;
    // The controller gets bare pointers to the database and the vault, so they are declared before
    // it and destroyed after it, and the directory outlives all three.
    DatabaseService database(QDir(support.path()).filePath(QStringLiteral("velmora_db")));
    VaultStorageService vault(support.path(), std::make_unique<FakeDevicePickers>());
    AppController controller(std::make_unique<MpvMediaPlayer>(silent()), AppServices{&database, &vault});
    controller.setTiming(fastTiming());
    ASSERT_TRUE(spinUntil([&] { return ControllerTestAccess::startupFinished(controller); }));

    QList<Track> queue;
    for (const char* name : {"uno.mp3", "dos.mp3"}) {
        const QString path = QDir(support.path()).filePath(QString::fromLatin1(name));
        QFile file(path);
        // The files really exist, so a missing file cannot be the reason that playback fails.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not played");
        queue << Track(TrackFields{.id = QStringLiteral("device_") + QString::fromLatin1(name),
                                   .title = QString::fromLatin1(name),
                                   .source = TrackSource::Device,
                                   .localFilePath = path});
    }
    detach(controller.playTrack(queue.first(), queue), "play request under test");
    ASSERT_TRUE(spinUntil([&] { return controller.playbackError() == AppController::kEngineUnavailableMessage; }));
    // Five skip delays leave ample time for a wrong skip to move the index from 0 to 1 before it
    // is checked.
    spinFor(fastTiming().failureSkipDelay * 5);
    EXPECT_EQ(controller.currentIndex(), 0) << "another track would fail the same way";
    EXPECT_EQ(controller.consecutiveFailures(), 0);
    EXPECT_FALSE(controller.isPlaying());
    EXPECT_FALSE(controller.isLoadingTrack());

    detach(controller.createPlaylist(QStringLiteral("Sin sonido"), QString()), "new playlist under test");
    ASSERT_TRUE(spinUntil([&] { return controller.playlists().size() == 1; }));
    controller.dispose();
}
