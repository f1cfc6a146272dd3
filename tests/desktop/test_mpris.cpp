// Media controls on a private session bus: a client on its own connection
// drives the controller on the real engine (silent) and reads what it shows.
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <mpv/client.h>

#include <chrono>
#include <cmath>

#include "desktop/mpris_metadata.h"
#include "desktop/mpris_service.h"
#include "desktop/opened_media.h"
#include "desktop/mpris_client.h"
#include "playback/media_player_factory.h"
#include "playback/mpv_media_player.h"
#include "support/controller_fixture.h"
#include "support/generated_media.h"
#include "support/private_session_bus.h"
#include "support/qt_printing.h"
#include "support/wait_for_outcome.h"

using namespace velmora;
using namespace velmora::testing;
using namespace std::chrono_literals;

namespace {

// Registered during static initialisation, so googletest sets the environment up before the first
// test and its fixture's client connect to a bus. Googletest owns the object and deletes it.
const auto* const sessionBus = ::testing::AddGlobalTestEnvironment(new PrivateSessionBus);

// Three units meet in these tests: three seconds are 3'000'000 on the bus, 3000 in the
// controller's positionMs and 3.0 in the engine's time-pos.
constexpr qlonglong kSecond = 1'000'000; // µs

// Runs the whole chain for each test: the client calls over the bus, the service passes the call
// to the controller, and the controller drives the engine. The checks then read both ends, the
// properties the client sees and the engine's own state. The generated media are shared by the
// suite and must not be changed by a test, while the database, vault, controller, service and
// client are new each time.
class MediaControls : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        initialiseMediaEngine();
        media = new QTemporaryDir;
        // The folder's name matters: the metadata test expects it as the album of the tracks
        // inside.
        QDir(media->path()).mkdir(QStringLiteral("Disco"));
        for (const char* name : {"Banda - Primera.wav", "Segunda.wav", "Tercera.wav"})
            generateMedia({"-f", "lavfi", "-i", "sine=frequency=440:duration=8", path(name)});
        // A single red frame of 32 by 32 pixels, used as the cover of a saved track.
        generateMedia({"-f", "lavfi", "-i", "color=c=red:s=32x32:d=1", "-frames:v", "1", path("portada.png")});
        // A file that is no medium, for the request that must be refused.
        QFile notes(path("notas.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("no es música");
    }
    static void TearDownTestSuite() {
        delete media;
        media = nullptr;
    }

    static QString path(const char* name) {
        return QDir(media->path()).filePath(QStringLiteral("Disco/") + QString::fromUtf8(name));
    }
    // Dereferences the track without a check, so it may be given only names that openedMedia
    // accepts as media, not the text file.
    static Track fileTrack(const char* name) { return *desktop::openedMedia(QUrl::fromLocalFile(path(name))).track; }

    void SetUp() override {
        database = std::make_unique<DatabaseService>(QDir(support.path()).filePath(QStringLiteral("velmora_db")));
        vault = std::make_unique<VaultStorageService>(support.path(), std::make_unique<FakeDevicePickers>());
        startProgram();
    }

    // The controller on a new engine, started, and its media controls on the bus.
    void startProgram() {
        auto engine = std::make_unique<MpvMediaPlayer>(MpvPlayerSettings{.audioOutput = QStringLiteral("null")});
        // Kept as a plain pointer before ownership moves to the controller. It is valid only while
        // that controller lives, and startProgram sets it anew.
        player = engine.get();
        controller = std::make_unique<AppController>(std::move(engine), AppServices{database.get(), vault.get()});
        controller->setTiming(fastTiming());
        // The service is published only after start-up has finished, so the first property a test
        // reads already shows the settled state, such as a restored session.
        ASSERT_TRUE(spinUntil([&] { return ControllerTestAccess::startupFinished(*controller); }));
        service = desktop::MprisService::publish(*controller, nullptr);
        ASSERT_TRUE(service) << "the media controls did not get their name on the bus";
        ASSERT_TRUE(client.isConnected());
    }

    void TearDown() override {
        // The service goes first because it was published on this controller. The database and the
        // vault, which the controller holds by pointer, are members that outlive it.
        service.reset();
        controller->dispose();
        controller.reset();
    }

    // Plays the list from its first track and waits until the engine plays it.
    void playList(const QList<Track>& tracks) {
        // The request is left to run by itself; the wait below turns the event loop until its
        // effect shows in the engine.
        detach(controller->playTrack(tracks.first(), tracks), "play request under test");
        ASSERT_TRUE(playing(tracks.first()));
    }

    // Whether the engine comes to play this track's file.
    bool playing(const Track& track) {
        // The controller's flags alone could be ahead of the engine. The path shows that the
        // engine has this file open and not the one before, and a position above zero shows that
        // sound is really advancing.
        return spinUntil([&] {
            return controller->isPlaying() && !controller->isLoadingTrack() &&
                   enginePath() == track.localFilePath().value_or(QString()) && enginePosition() > 0;
        });
    }

    QString enginePath() const { return engineText("path"); }
    double enginePosition() const { return engineText("time-pos").toDouble(); }
    double engineVolume() const { return engineText("volume").toDouble(); }
    QString engineText(const char* property) const {
        // The engine returns null for a property it does not have at the moment, such as the path
        // when no file is open. That becomes an empty string here, and 0 in the callers that
        // convert it to a number. The text belongs to the engine's allocator, so it is copied
        // first and then released with mpv_free, which accepts null.
        char* text = mpv_get_property_string(player->handle(), property);
        const QString value = text ? QString::fromUtf8(text) : QString();
        mpv_free(text);
        return value;
    }
    qlonglong positionMs() const { return controller->positionMs(); }

    static inline QTemporaryDir* media = nullptr;
    QTemporaryDir support;
    std::unique_ptr<DatabaseService> database;
    std::unique_ptr<VaultStorageService> vault;
    MpvMediaPlayer* player = nullptr;
    std::unique_ptr<AppController> controller;
    std::unique_ptr<desktop::MprisService> service;
    // Made with each fixture, so its recorded changes and seeks start empty in every test. It
    // connects before the service is published and listens by bus name.
    MprisClient client;
};

TEST_F(MediaControls, NameTheProgramAndWhatItOpens) {
    EXPECT_EQ(client.property(MprisClient::kRoot, "Identity").toString(), "Velmora");
    EXPECT_EQ(client.property(MprisClient::kRoot, "DesktopEntry").toString(), "velmora");
    EXPECT_TRUE(client.property(MprisClient::kRoot, "CanRaise").toBool());
    EXPECT_TRUE(client.property(MprisClient::kRoot, "CanQuit").toBool());
    EXPECT_FALSE(client.property(MprisClient::kRoot, "HasTrackList").toBool());
    EXPECT_EQ(client.property(MprisClient::kRoot, "SupportedUriSchemes").toStringList(),
              QStringList({"file", "http", "https"}));
    const QStringList types = client.property(MprisClient::kRoot, "SupportedMimeTypes").toStringList();
    for (const char* type : {"audio/mpeg", "audio/flac", "audio/ogg", "video/mp4", "video/x-matroska", "video/webm"})
        EXPECT_TRUE(types.contains(QLatin1String(type))) << type;
    // Checks only that the call is answered without an error; no window is looked at.
    EXPECT_EQ(client.call(MprisClient::kRoot, "Raise").type(), QDBusMessage::ReplyMessage);
    // Nothing queued yet: stopped, no track, but play would start the (empty) library: nothing to play.
    EXPECT_EQ(client.status(), "Stopped");
    EXPECT_TRUE(client.metadata().isEmpty());
    EXPECT_FALSE(client.property(MprisClient::kPlayer, "CanPlay").toBool());
    // Stays true with nothing to play: it tells whether the player can be controlled at all, not
    // whether a command would do something now.
    EXPECT_TRUE(client.property(MprisClient::kPlayer, "CanControl").toBool());
}

// The expected texts come from the path alone: "Disco/Banda - Primera.wav" gives the artist Banda,
// the title Primera and the album Disco.
TEST_F(MediaControls, MetadataDescribesThePlayingTrack) {
    const Track first = fileTrack("Banda - Primera.wav");
    playList({first, fileTrack("Segunda.wav")});
    // The length arrives once the engine has measured the file.
    ASSERT_TRUE(spinUntil([&] { return client.metadata().contains("mpris:length"); }));
    const QVariantMap metadata = client.metadata();
    EXPECT_EQ(metadata.value("xesam:title").toString(), "Primera");
    EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{"Banda"});
    EXPECT_EQ(metadata.value("xesam:album").toString(), "Disco");
    // Eight seconds are 8'000'000 on the bus, and the measured length may differ by 100'000, a
    // tenth of a second.
    EXPECT_NEAR(metadata.value("mpris:length").toLongLong(), 8 * kSecond, kSecond / 10);
    EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>(), desktop::trackObjectPath(first));
    EXPECT_FALSE(metadata.contains("mpris:artUrl")) << "a file of the device has no cover of its own";
    EXPECT_TRUE(client.property(MprisClient::kPlayer, "CanSeek").toBool());
    // A second track is queued after this one, so there is somewhere to go.
    EXPECT_TRUE(client.property(MprisClient::kPlayer, "CanGoNext").toBool());

    // A saved track shows its cover file.
    const Track saved(TrackFields{.id = QStringLiteral("vault_abc"),
                                  .title = QStringLiteral("Guardada"),
                                  .source = TrackSource::Vault,
                                  .localFilePath = path("Tercera.wav"),
                                  .localCoverPath = path("portada.png")});
    playList({saved});
    // Polled because playList waits for the controller and the engine, not for the metadata on the
    // bus.
    ASSERT_TRUE(spinUntil([&] { return client.metadata().value("xesam:title") == "Guardada"; }));
    // The cover is published as a fully encoded file URL, not as a plain path.
    EXPECT_EQ(client.metadata().value("mpris:artUrl").toString(),
              QUrl::fromLocalFile(path("portada.png")).toString(QUrl::FullyEncoded));
}

TEST_F(MediaControls, PlaybackStatusFollowsPlayPauseAndStop) {
    playList({fileTrack("Segunda.wav")});
    EXPECT_EQ(client.status(), "Playing");

    client.call(MprisClient::kPlayer, "Pause");
    ASSERT_TRUE(spinUntil([&] { return client.status() == "Paused"; }));
    // Asks the player as well, so that a status which changes on the bus alone does not pass.
    EXPECT_FALSE(player->isPlaying());

    client.call(MprisClient::kPlayer, "PlayPause");
    ASSERT_TRUE(spinUntil([&] { return client.status() == "Playing"; }));
    EXPECT_TRUE(player->isPlaying());
    // Lets the track play well past half a second. Without this, the position check after the stop
    // would hold even if the stop never went back to the beginning.
    spinFor(1200ms);

    client.call(MprisClient::kPlayer, "Stop");
    ASSERT_TRUE(spinUntil([&] { return client.status() == "Stopped"; }));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_LT(enginePosition(), 0.5) << "a stopped track starts again from its beginning";
    EXPECT_EQ(client.metadata().value("xesam:title").toString(), "Segunda") << "the track stays current";

    client.call(MprisClient::kPlayer, "Play");
    ASSERT_TRUE(spinUntil([&] { return client.status() == "Playing"; }));
    EXPECT_TRUE(player->isPlaying());
}

// What the last run left: shown paused, with its track, before anything is
// opened; play goes on from where it was.
TEST_F(MediaControls, ARestoredSessionShowsAsPausedAndPlaysOnFromWhereItWas) {
    const Track second = fileTrack("Segunda.wav");
    // Takes down the program that SetUp started, in the order TearDown uses, before the session is
    // written. The old controller can then no longer touch what the next one restores; the
    // database object stays the same.
    service.reset();
    controller->dispose();
    controller.reset();
    waitForOutcome(database->upsertTrack(second));
    waitForOutcome(database->savePlaybackSession(PlaybackSession{.queue = {second}, .currentIndex = 0, .position = 3s}));
    startProgram();

    EXPECT_EQ(client.status(), "Paused");
    EXPECT_EQ(client.metadata().value("xesam:title").toString(), "Segunda");
    // Comes from the saved session and not from the engine, which has no file open yet, as the
    // empty path below shows.
    EXPECT_EQ(client.property(MprisClient::kPlayer, "Position").toLongLong(), 3 * kSecond);
    EXPECT_TRUE(enginePath().isEmpty()) << "nothing is opened before play";

    client.call(MprisClient::kPlayer, "Play");
    // More than 3.2 means playback has moved on from the saved three seconds, not merely been
    // placed there.
    ASSERT_TRUE(spinUntil([&] { return client.status() == "Playing" && enginePosition() > 3.2; }));
    EXPECT_LT(enginePosition(), 5.0);
}

TEST_F(MediaControls, TransportMovesTheQueueAndTheEngine) {
    const QList<Track> tracks{fileTrack("Banda - Primera.wav"), fileTrack("Segunda.wav"), fileTrack("Tercera.wav")};
    playList(tracks);

    client.call(MprisClient::kPlayer, "Next");
    ASSERT_TRUE(playing(tracks.at(1)));
    EXPECT_EQ(controller->currentIndex(), 1);
    client.call(MprisClient::kPlayer, "Previous");
    ASSERT_TRUE(playing(tracks.at(0)));
    EXPECT_EQ(controller->currentIndex(), 0);

    // Seek takes an offset from the current position. The track has only just started again, so
    // adding three seconds lands near 3.0, and the half second of tolerance covers what has played
    // since.
    client.call(MprisClient::kPlayer, "Seek", {qlonglong(3 * kSecond)});
    ASSERT_TRUE(spinUntil([&] { return !client.seeks.isEmpty(); }));
    EXPECT_NEAR(client.seeks.last(), 3 * kSecond, kSecond / 2);
    EXPECT_NEAR(enginePosition(), 3.0, 0.6);
    // The controller's position may follow the engine's a little later, so it is polled and not
    // read once.
    ASSERT_TRUE(spinUntil([&] { return std::abs(positionMs() - 3000) < 600; }));

    const QDBusObjectPath current = desktop::trackObjectPath(tracks.first());
    // SetPosition takes an absolute position and the track it is meant for, so a late request
    // cannot move a different track.
    client.call(MprisClient::kPlayer, "SetPosition", {QVariant::fromValue(current), qlonglong(6 * kSecond)});
    ASSERT_TRUE(spinUntil([&] { return client.seeks.size() == 2; }));
    EXPECT_NEAR(enginePosition(), 6.0, 0.6);
    // A position for another track, or past the end, is not taken.
    const QDBusObjectPath other = desktop::trackObjectPath(tracks.at(2));
    client.call(MprisClient::kPlayer, "SetPosition", {QVariant::fromValue(other), qlonglong(1 * kSecond)});
    client.call(MprisClient::kPlayer, "SetPosition", {QVariant::fromValue(current), qlonglong(60 * kSecond)});
    // Nothing should happen, so there is no event to wait for; the pause gives a wrongly sent
    // Seeked signal time to arrive. The count must stay at two, and a position above 5.0 rules out
    // the jump to one second.
    spinFor(300ms);
    EXPECT_EQ(client.seeks.size(), 2);
    EXPECT_GT(enginePosition(), 5.0);

    // Seeking past the end moves on, as next does.
    client.call(MprisClient::kPlayer, "Seek", {qlonglong(30 * kSecond)});
    // Thirty seconds is far past the end of an eight-second file, so the second track must come to
    // play.
    ASSERT_TRUE(playing(tracks.at(1)));
    EXPECT_EQ(controller->currentIndex(), 1);
}

TEST_F(MediaControls, WritablePropertiesSetTheController) {
    playList({fileTrack("Segunda.wav"), fileTrack("Tercera.wav")});

    // The rows run in order and build on each other. "Repeat" is no loop status, so it must leave
    // the mode as the row before set it, which is All; the last row then shows that valid values
    // still work.
    const struct {
        const char* status;
        LoopMode mode;
    } loops[] = {{"Playlist", LoopMode::All}, {"None", LoopMode::Off},   {"Track", LoopMode::One},
                 {"Playlist", LoopMode::All}, {"Repeat", LoopMode::All}, {"Track", LoopMode::One}};
    for (const auto& loop : loops) {
        client.set("LoopStatus", QString::fromLatin1(loop.status));
        EXPECT_EQ(controller->loopMode(), loop.mode) << loop.status;
    }
    EXPECT_EQ(client.property(MprisClient::kPlayer, "LoopStatus").toString(), "Track");

    client.set("Shuffle", true);
    EXPECT_TRUE(controller->shuffleEnabled());
    // Shuffle is a value to set, not a switch to press: a service that merely toggled would turn
    // it off here.
    client.set("Shuffle", true);
    EXPECT_TRUE(controller->shuffleEnabled()) << "setting the same value does not flip it";
    client.set("Shuffle", false);
    EXPECT_FALSE(controller->shuffleEnabled());

    const double engineBefore = engineVolume();
    client.set("Volume", 0.4);
    ASSERT_TRUE(spinUntil([&] { return controller->volume() == 0.4; }));
    EXPECT_DOUBLE_EQ(client.property(MprisClient::kPlayer, "Volume").toDouble(), 0.4);
    // The engine's volume must change in the same proportion as the controller's, taking 0.85 as
    // the controller's level before. If the engine stood at 85, it should come to 40, within 0.5.
    ASSERT_TRUE(spinUntil([&] { return std::abs(engineVolume() - engineBefore * 0.4 / 0.85) < 0.5; }))
        << engineBefore << " then " << engineVolume();
}

TEST_F(MediaControls, ClientsHearOfATrackChangeButNotOfPositionTicks) {
    playList({fileTrack("Banda - Primera.wav"), fileTrack("Segunda.wav")});
    ASSERT_TRUE(spinUntil([&] { return client.metadata().contains("mpris:length"); }));
    // Lets change signals that are still under way arrive before the list is cleared, so that they
    // do not count against the quiet stretch below.
    spinFor(300ms);
    client.changes.clear();
    const qlonglong before = positionMs();
    spinFor(2500ms);
    // Without this the silence would prove nothing, since a stalled track sends no changes either.
    EXPECT_GT(positionMs(), before + 1500) << "the position moved on meanwhile";
    // The message is built only when the check fails, so first() is not called on an empty list.
    EXPECT_TRUE(client.changes.isEmpty()) << client.changes.first().keys().join(' ').toStdString();
    EXPECT_TRUE(client.seeks.isEmpty());

    client.call(MprisClient::kPlayer, "Next");
    // One track change may reach the client as several signals, so it is enough that one of them
    // carries the new title.
    ASSERT_TRUE(spinUntil([&] {
        return std::any_of(client.changes.cbegin(), client.changes.cend(), [](const QVariantMap& change) {
            return change.value("Metadata").toMap().value("xesam:title") == "Segunda";
        });
    }));
    for (const QVariantMap& change : std::as_const(client.changes)) EXPECT_FALSE(change.contains("Position"));
}

TEST_F(MediaControls, OpenUriPlaysAFileAndQueuesTheSameClientsNextOnes) {
    playList({fileTrack("Banda - Primera.wav")});
    client.call(MprisClient::kPlayer, "OpenUri", {QUrl::fromLocalFile(path("Tercera.wav")).toString()});
    ASSERT_TRUE(playing(fileTrack("Tercera.wav")));
    EXPECT_EQ(client.metadata().value("xesam:title").toString(), "Tercera");
    // The queue held another track before, so a size of one shows that the file replaced it and
    // was not added.
    EXPECT_EQ(controller->queue().size(), 1) << "the opened file is the new queue";

    client.call(MprisClient::kPlayer, "OpenUri", {QUrl::fromLocalFile(path("Segunda.wav")).toString()});
    // The refusal must reach the client as an error and leave the queue alone: the size is two,
    // for Tercera and Segunda, and not three.
    const QDBusMessage refused =
        client.call(MprisClient::kPlayer, "OpenUri", {QUrl::fromLocalFile(path("notas.txt")).toString()});
    EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    ASSERT_EQ(controller->queue().size(), 2);
    EXPECT_EQ(controller->queue().at(1).title(), "Segunda");
    EXPECT_EQ(controller->currentIndex(), 0) << "the next file of the same client waits its turn";

    // Another client opens anew.
    MprisClient widget;
    widget.call(MprisClient::kPlayer, "OpenUri", {QUrl::fromLocalFile(path("Segunda.wav")).toString()});
    ASSERT_TRUE(playing(fileTrack("Segunda.wav")));
    EXPECT_EQ(controller->queue().size(), 1);
}

} // namespace
