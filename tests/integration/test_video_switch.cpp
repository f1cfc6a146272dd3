// The switch from a track's audio file to its video stream on the real
// engine, with the stream served over loopback HTTP.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>

#include <mpv/client.h>

#include "playback/media_player_factory.h"
#include "playback/mpv_media_player.h"
#include "fakes/fake_device_pickers.h"
#include "fakes/loopback_server.h"
#include "library/database/database_service.h"
#include "library/vault/vault_storage_service.h"
#include "support/controller_fixture.h"
#include "support/generated_media.h"
#include "support/wait_for_outcome.h"

using namespace velmora;
using namespace velmora::testing;
using namespace std::chrono_literals;

namespace {

// The media is generated once and shared by the suite. Both files last 100 s, so a position of 90
// s exists in either and leaves 10 s to play on.
class VideoSwitch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        initialiseMediaEngine();
        media = new QTemporaryDir;
        // Sound only: a picture seen later can come only from the stream.
        generateMedia({"-f", "lavfi", "-i", "sine=frequency=440:duration=100", "-c:a", "aac", path("song.m4a")});
        generateMedia({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=5:duration=100", "-f", "lavfi", "-i",
                       "sine=frequency=440:duration=100", "-c:v", "mpeg4", "-c:a", "aac", "-shortest",
                       path("song.mp4")});
    }

    static void TearDownTestSuite() {
        delete media;
        media = nullptr;
    }

    // Dereferences the shared folder, so it is valid only between suite setup and teardown.
    static QString path(const char* name) { return QDir(media->path()).filePath(QString::fromLatin1(name)); }

    static inline QTemporaryDir* media = nullptr;
};

// mpv returns null when the property is unavailable, which becomes an empty string here. The text
// is allocated by mpv and must go back through mpv_free, which accepts null.
QString currentMediaPath(MpvMediaPlayer& player) {
    char* text = mpv_get_property_string(player.handle(), "path");
    const QString path = text ? QString::fromUtf8(text) : QString();
    mpv_free(text);
    return path;
}

TEST_F(VideoSwitch, SwitchBegunAtOneAndAHalfMinutesContinuesThereWithPicture) {
    LoopbackServer server;
    ASSERT_TRUE(server.server().set_mount_point("/", media->path().toStdString()));
    server.start();
    const QString streamAddress = server.baseUrl() + QStringLiteral("/song.mp4");

    QTemporaryDir support;
    DatabaseService database(QDir(support.path()).filePath(QStringLiteral("velmora_db")));
    VaultStorageService vault(support.path(), std::make_unique<FakeDevicePickers>());
    auto engine = std::make_unique<MpvMediaPlayer>(
        MpvPlayerSettings{.audioOutput = QStringLiteral("null"), .videoOutput = QStringLiteral("null")});
    // Taken before the engine is moved into the controller, which owns it from then on; the
    // pointer is good only while the controller lives.
    MpvMediaPlayer* player = engine.get();
    AppController controller(std::move(engine), AppServices{&database, &vault});
    QStringList resolutions;
    // Notes what was asked for and answers with the loopback address, so the list shows whether a
    // stream was needed and of which kind.
    controller.setStreamUriResolver([&](QString videoId, bool audioOnly) -> QCoro::Task<QString> {
        resolutions << videoId + (audioOnly ? " audio" : " video");
        co_return streamAddress;
    });
    ASSERT_TRUE(spinUntil([&] { return ControllerTestAccess::startupFinished(controller); }));

    // A download saved as audio, playing from its file with the picture hidden.
    const Track saved(TrackFields{.id = QStringLiteral("vault_abc"),
                                  .title = QStringLiteral("Guardada"),
                                  .source = TrackSource::Vault,
                                  .localFilePath = path("song.m4a"),
                                  .youtubeVideoId = QStringLiteral("abc")});
    ControllerTestAccess::setLibrary(controller, {saved});
    ControllerTestAccess::setQueue(controller, {saved}, 0);
    // Set before loading, so the saved audio file is what gets played; the path check after the
    // seek confirms it.
    ControllerTestAccess::setVideoDisplayMode(controller, VideoDisplayMode::Hidden);
    waitForOutcome(ControllerTestAccess::loadCurrent(controller));
    ASSERT_TRUE(spinUntil([&] { return controller.isPlaying(); }));
    waitForOutcome(controller.seek(90s));
    ASSERT_TRUE(spinUntil([&] { return controller.position() >= 90s; }));
    EXPECT_EQ(currentMediaPath(*player), path("song.m4a"));

    controller.setVideoMode(VideoDisplayMode::Expanded);
    // Checked without running the event loop: loading must be flagged within the call itself, or
    // the wait below would end at once, before the switch.
    ASSERT_TRUE(controller.isLoadingTrack());
    ASSERT_TRUE(spinUntil([&] { return !controller.isLoadingTrack(); }, 20s));

    // A single entry also shows that playing the saved file asked for no address.
    EXPECT_EQ(resolutions, QStringList{"abc video"});
    EXPECT_EQ(currentMediaPath(*player), streamAddress);
    EXPECT_TRUE(controller.currentStreamHasVideo());
    EXPECT_FALSE(controller.playbackError());
    // Starting from 90 s, reaching 91 s shows the stream advancing and not just standing at the
    // sought position. The upper bound of 95 s rules out a jump ahead.
    EXPECT_TRUE(spinUntil([&] { return controller.isPlaying() && controller.position() >= 91s; }));
    EXPECT_LT(controller.position(), 95s) << "playback continues where it was, not from the start";
    controller.dispose();
}

} // namespace
