// The controller on the real engine, made as the application makes it (with
// mpv's null audio output and no OpenGL), playing generated media among which
// some files are broken.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <numeric>
#include <stdexcept>

#include <mpv/client.h>

#include "playback/media_player_factory.h"
#include "playback/mpv_media_player.h"
#include "fakes/fake_device_pickers.h"
#include "fakes/loopback_server.h"
#include "controller/playback_messages.h"
#include "library/database/database_service.h"
#include "library/vault/vault_storage_service.h"
#include "support/controller_fixture.h"
#include "support/generated_media.h"
#include "support/qt_printing.h"

using namespace velmora;
using namespace velmora::testing;
using namespace std::chrono_literals;

namespace {

// The real gap between handled ends (what short tracks run into) and a shorter wait before a failure skip.
ControllerTiming engineTiming() {
    ControllerTiming timing = standardTiming();
    timing.failureSkipDelay = 300ms;
    return timing;
}

// What the controller showed, notification by notification.
class Journal {
public:
    explicit Journal(AppController& controller) : m_controller(controller) {
        m_handle = controller.addListener([this] { record(); });
    }
    ~Journal() { m_controller.removeListener(m_handle); }

    QList<int> visits;      // queue positions in the order they became current
    QSet<int> played;       // positions whose media was seen playing
    QSet<int> shownAsVideo; // positions shown as having a picture
    QSet<QString> messages; // every error text shown
    int mostFailures = 0;

private:
    void record() {
        const AppController& c = m_controller;
        const int index = c.currentIndex();
        if (visits.isEmpty() || visits.last() != index) visits << index;
        if (c.isPlaying() && !c.isLoadingTrack() && c.position() >= 300ms) played << index;
        if (c.currentStreamHasVideo()) shownAsVideo << index;
        if (c.playbackError()) messages << *c.playbackError();
        mostFailures = std::max(mostFailures, c.consecutiveFailures());
    }

    AppController& m_controller;
    int m_handle = 0;
};

QString currentMediaPath(MediaPlayer* player) {
    char* text = mpv_get_property_string(static_cast<MpvMediaPlayer*>(player)->handle(), "path");
    const QString path = text ? QString::fromUtf8(text) : QString();
    mpv_free(text);
    return path;
}

// Starts a request and returns while it still waits on the engine.
void start(QCoro::Task<> request) { detach(std::move(request), "request under test"); }

// A stream address that arrives late, or a resolution that fails late.
QCoro::Task<QString> resolveLate(QString address) {
    co_await QCoro::sleepFor(600ms);
    if (address.isEmpty()) throw std::runtime_error("no stream");
    co_return address;
}

class ControllerOnEngine : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        initialiseMediaEngine();
        media = new QTemporaryDir;
        const auto tone = [](const char* seconds, const char* codec, const QString& file) {
            generateMedia({"-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-c:a",
                           codec, file});
        };
        const auto toneWithCover = [](const char* codec, const char* pictureCodec, const QString& file) {
            generateMedia({"-f",
                           "lavfi",
                           "-i",
                           "sine=frequency=440:duration=1.5",
                           "-f",
                           "lavfi",
                           "-i",
                           "color=c=red:s=64x64:d=1",
                           "-map",
                           "0:a",
                           "-map",
                           "1:v",
                           "-frames:v",
                           "1",
                           "-c:a",
                           codec,
                           "-c:v",
                           pictureCodec,
                           "-disposition:v",
                           "attached_pic",
                           file});
        };
        tone("3.5", "aac", path("largo.m4a"));
        tone("1", "libmp3lame", path("corto.mp3"));
        tone("1", "flac", path("corto.flac"));
        tone("2", "libmp3lame", path("entera.mp3"));
        tone("1", "aac", path("final.m4a"));
        generateMedia({"-f", "lavfi", "-i", "testsrc=size=64x64:rate=10:duration=1.5", "-an", "-c:v", "mpeg4",
                       path("sin_audio.mp4")});
        toneWithCover("libmp3lame", "mjpeg", path("portada.mp3"));
        toneWithCover("aac", "png", path("portada.m4a"));

        std::array<quint32, 16 * 1024> words;
        QRandomGenerator(20240611).fillRange(words.data(), words.size());
        writeFile("ruido.mp3", QByteArray(reinterpret_cast<const char*>(words.data()), sizeof words));
        writeFile("vacia.m4a", QByteArray());
        // Downloads and copies cut short. The index of an MP4 file comes at its
        // end; 100 bytes of an MP3 hold its tag but no frame; 4000 bytes of a
        // FLAC file end inside the padding before the first frame. Half an MP3
        // still holds a second of frames, which play.
        writeFile("cortada.m4a", head("largo.m4a", 6000));
        writeFile("cortada.mp3", head("corto.mp3", 100));
        writeFile("cortada.flac", head("corto.flac", 4000));
        writeFile("mitad.mp3", head("entera.mp3", QFileInfo(path("entera.mp3")).size() / 2));
    }

    static QByteArray head(const char* name, qint64 bytes) {
        QFile whole(path(name));
        EXPECT_TRUE(whole.open(QIODevice::ReadOnly)) << name;
        return whole.read(bytes);
    }

    static void TearDownTestSuite() {
        delete media;
        media = nullptr;
    }

    static QString path(const char* name) { return QDir(media->path()).filePath(QString::fromLatin1(name)); }

    static void writeFile(const char* name, const QByteArray& bytes) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static Track file(const char* name, const char* title) {
        return Track(TrackFields{.id = QStringLiteral("device_") + QString::fromLatin1(name),
                                 .title = QString::fromUtf8(title),
                                 .source = TrackSource::Device,
                                 .localFilePath = path(name)});
    }

    void SetUp() override {
        database = std::make_unique<DatabaseService>(QDir(support.path()).filePath(QStringLiteral("velmora_db")));
        vault = std::make_unique<VaultStorageService>(support.path(), std::make_unique<FakeDevicePickers>());
        // As the application makes its player, but silent.
        auto player = std::make_unique<MpvMediaPlayer>(MpvPlayerSettings{.audioOutput = QStringLiteral("null")});
        controller = std::make_unique<AppController>(std::move(player), AppServices{database.get(), vault.get()});
        controller->setTiming(engineTiming());
        ASSERT_TRUE(spinUntil([&] { return ControllerTestAccess::startupFinished(*controller); }));
    }

    void TearDown() override {
        controller->dispose();
        controller.reset();
    }

    void play(const Track& track, const QList<Track>& list) { start(controller->playTrack(track, list)); }

    static inline QTemporaryDir* media = nullptr;
    QTemporaryDir support;
    std::unique_ptr<DatabaseService> database;
    std::unique_ptr<VaultStorageService> vault;
    std::unique_ptr<AppController> controller;
};

// Broken files fail once each and are skipped once; a 1.0 s track right after
// a 3.5 s one, audio files with cover art, a file cut short whose first half
// still plays, and a video without sound play like any other.
TEST_F(ControllerOnEngine, FolderOfGoodAndBrokenFilesPlaysThroughAsOneQueue) {
    const QList<Track> queue{
        file("ruido.mp3", "Ruido"),         file("largo.m4a", "Largo"),       file("corto.mp3", "Corto"),
        file("portada.mp3", "Portada MP3"), file("vacia.m4a", "Vacía"),       file("portada.m4a", "Portada M4A"),
        file("cortada.m4a", "Cortada"),     file("corto.flac", "Corto FLAC"), file("cortada.mp3", "Cortada MP3"),
        file("mitad.mp3", "Mitad"),         file("cortada.flac", "Cortada FLAC"), file("sin_audio.mp4", "Sin audio"),
        file("final.m4a", "Final"),
    };
    const int last = int(queue.size()) - 1;

    play(queue.first(), queue);
    Journal journal(*controller);
    const auto endOfQueue = [&] {
        return journal.played.contains(last) && !controller->isPlaying() && !controller->isLoadingTrack();
    };
    ASSERT_TRUE(spinUntil(endOfQueue, 60s)) << "stalled at " << controller->currentIndex();
    spinFor(800ms); // nothing moves on after the end of the queue

    QList<int> everyPosition(queue.size());
    std::iota(everyPosition.begin(), everyPosition.end(), 0);
    EXPECT_EQ(journal.visits, everyPosition) << "each file once, in order";
    EXPECT_EQ(journal.played, (QSet<int>{1, 2, 3, 5, 7, 9, 11, 12}));
    EXPECT_EQ(journal.messages, (QSet<QString>{skippingMessage("Ruido"), skippingMessage("Vacía"),
                                               skippingMessage("Cortada"), skippingMessage("Cortada MP3"),
                                               skippingMessage("Cortada FLAC")}));
    EXPECT_EQ(journal.mostFailures, 1);
    EXPECT_EQ(journal.shownAsVideo, QSet<int>{11}) << "cover art is no video";
    EXPECT_EQ(controller->currentIndex(), last);
    EXPECT_FALSE(controller->playbackError());
    EXPECT_FALSE(controller->hasVideo());
}

TEST_F(ControllerOnEngine, UnplayableFileBeforeGoodOnesFailsOnceAndTheNextPlays) {
    for (const int length : {2, 3}) {
        SCOPED_TRACE(length);
        const QList<Track> all{file("ruido.mp3", "Ruido"), file("largo.m4a", "Largo"), file("corto.mp3", "Corto")};
        const QList<Track> queue = all.first(length);
        play(queue.first(), queue);
        Journal journal(*controller); // from the request on, not what played before it

        ASSERT_TRUE(spinUntil([&] { return journal.played.contains(1); }, 10s))
            << "now at " << controller->currentIndex();
        spinFor(600ms); // twice the skip delay
        EXPECT_EQ(journal.visits, (QList<int>{0, 1}));
        EXPECT_EQ(controller->currentIndex(), 1);
        EXPECT_TRUE(controller->isPlaying());
        EXPECT_EQ(journal.mostFailures, 1);
        EXPECT_EQ(journal.messages, QSet<QString>{skippingMessage("Ruido")});
    }
}

TEST_F(ControllerOnEngine, TrackChosenWhileAFailureSkipIsPendingStaysChosen) {
    const QList<Track> queue{file("ruido.mp3", "Ruido"), file("corto.mp3", "Corto"), file("largo.m4a", "Largo")};
    play(queue.first(), queue);
    ASSERT_TRUE(spinUntil([&] { return controller->playbackError() == skippingMessage("Ruido"); }));

    start(controller->playTrackAt(2));
    spinFor(engineTiming().failureSkipDelay + 700ms);

    EXPECT_EQ(controller->currentIndex(), 2);
    EXPECT_EQ(currentMediaPath(controller->player()), path("largo.m4a"));
    EXPECT_TRUE(controller->isPlaying());
    EXPECT_FALSE(controller->playbackError());
}

// The user picks a file while an earlier choice still waits for its stream address.
TEST_F(ControllerOnEngine, EarlierRequestFinishingLateLeavesTheNewerChoicePlaying) {
    LoopbackServer server;
    ASSERT_TRUE(server.server().set_mount_point("/", media->path().toStdString()));
    server.start();
    struct Case {
        const char* name;
        QString address; // empty: the resolution fails
    };
    for (const Case& c :
         {Case{"late address", server.baseUrl() + QStringLiteral("/largo.m4a")}, Case{"late failure", QString()}}) {
        SCOPED_TRACE(c.name);
        const QString address = c.address;
        controller->setStreamUriResolver([address](QString, bool) { return resolveLate(address); });
        const Track result(TrackFields{.id = QStringLiteral("yt_tarde"),
                                       .title = QStringLiteral("Tarde"),
                                       .source = TrackSource::YouTubeStream,
                                       .youtubeVideoId = QStringLiteral("tarde")});
        const QList<Track> queue{result, file("largo.m4a", "Elegida")};

        play(result, queue);
        start(controller->playTrackAt(1));
        spinFor(2s); // both resolutions of the earlier request have ended

        EXPECT_EQ(currentMediaPath(controller->player()), path("largo.m4a"));
        EXPECT_EQ(controller->currentIndex(), 1);
        EXPECT_TRUE(controller->isPlaying());
        EXPECT_FALSE(controller->playbackError()) << controller->playbackError()->toStdString();
        EXPECT_EQ(controller->consecutiveFailures(), 0);
    }
}

TEST_F(ControllerOnEngine, VaultCopyOfAnEarlierRequestStaysOutOfTheNewerQueue) {
    controller->setStreamUriResolver([](QString, bool) { return resolveLate(QString()); });
    const Track saved(TrackFields{.id = QStringLiteral("vault_abc"),
                                  .title = QStringLiteral("Guardada"),
                                  .source = TrackSource::Vault,
                                  .localFilePath = path("corto.mp3"),
                                  .youtubeVideoId = QStringLiteral("abc")});
    ControllerTestAccess::setLibrary(*controller, {saved});
    const Track result(TrackFields{.id = QStringLiteral("yt_abc"),
                                   .title = QStringLiteral("Resultado"),
                                   .source = TrackSource::YouTubeStream,
                                   .youtubeVideoId = QStringLiteral("abc")});
    const QList<Track> newer{file("largo.m4a", "Largo"), file("final.m4a", "Final")};

    // The second request comes while the first one's stop is with the engine.
    play(result, {result});
    play(newer.first(), newer);
    ASSERT_TRUE(spinUntil([&] { return controller->isPlaying() && !controller->isLoadingTrack(); }));
    spinFor(1500ms); // both resolutions of the earlier request have failed

    QStringList ids;
    for (const Track& track : controller->queue()) ids << track.id();
    EXPECT_EQ(ids, (QStringList{"device_largo.m4a", "device_final.m4a"}));
    EXPECT_EQ(currentMediaPath(controller->player()), path("largo.m4a"));
}

} // namespace
