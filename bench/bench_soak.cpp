// A long listening session on the real engine: 1,000 loads, by choosing a
// track and by skipping, over generated local files and loopback streams.
// Resident memory is sampled every 100 loads; after the first 100 (caches
// warm, the engine's pools filled) it must stay flat. A single reading also
// counts what the track just loaded holds for a moment (the engine's buffers
// of about 10 MB come and go from one load to the next), so each sample is
// the lowest reading over the last 10 loads of its hundred: memory kept for
// good raises that floor, a passing buffer does not. The ratio is that
// floor at load 1,000 over the floor at load 100.
#include <QDir>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <httplib.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

#include "controller/app_controller.h"
#include "core/detached_task.h"
#include "fakes/fake_device_pickers.h"
#include "fakes/loopback_server.h"
#include "library/database/database_service.h"
#include "library/vault/vault_storage_service.h"
#include "playback/media_player_factory.h"
#include "playback/mpv_media_player.h"
#include "platform/memory_allocator.h"
#include "resident_memory.h"
#include "support/controller_fixture.h"
#include "support/event_loop.h"
#include "support/generated_media.h"

namespace {

using namespace velmora;
using namespace std::chrono_literals;

constexpr int kLoads = 1000;
constexpr int kSampleEvery = 100;
constexpr int kSettledLoads = 10;

struct Media {
    const char* name;
    const char* codec;
};
constexpr Media kMedia[] = {{"a.mp3", "libmp3lame"}, {"b.m4a", "aac"},       {"c.flac", "flac"},
                            {"d.opus", "libopus"},   {"e.ogg", "libvorbis"}, {"f.wav", "pcm_s16le"}};

QList<Track> makeQueue(const QTemporaryDir& folder) {
    QList<Track> queue;
    for (const Media& media : kMedia) {
        const QString path = folder.filePath(QString::fromLatin1(media.name));
        velmora::testing::generateMedia({"-f", "lavfi", "-i", "sine=frequency=330:duration=4", "-c:a", media.codec, path});
        queue.append(Track(TrackFields{.id = QStringLiteral("device_") + QString::fromLatin1(media.name),
                                       .title = QString::fromLatin1(media.name),
                                       .source = TrackSource::Device,
                                       .localFilePath = path}));
        // The same bytes again as a stream the engine fetches over HTTP.
        queue.append(Track(TrackFields{.id = QStringLiteral("yt_") + QString::fromLatin1(media.name),
                                       .title = QStringLiteral("stream ") + QString::fromLatin1(media.name),
                                       .source = TrackSource::YouTubeStream,
                                       .youtubeVideoId = QString::fromLatin1(media.name)}));
    }
    return queue;
}

void start(QCoro::Task<> request) { detach(std::move(request), "soak step"); }

QCoro::Task<QString> streamAddress(QString host, QString videoId) { co_return host + QLatin1Char('/') + videoId; }

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("VELMORA_UPDATE_URL", "http://127.0.0.1:9");
    velmora::platform::tuneMemoryAllocator(); // as the program does at start
    QGuiApplication app(argc, argv);
    initialiseMediaEngine();

    QTemporaryDir media;
    velmora::testing::LoopbackServer server;
    server.server().set_mount_point("/", media.path().toStdString());
    server.start();
    const QList<Track> queue = makeQueue(media);

    DatabaseService database(home.filePath(QStringLiteral("velmora_db")));
    VaultStorageService vault(home.path(), std::make_unique<velmora::testing::FakeDevicePickers>());
    AppController controller(std::make_unique<MpvMediaPlayer>(MpvPlayerSettings{.audioOutput = QStringLiteral("null")}),
                             AppServices{&database, &vault});
    controller.setStreamUriResolver(
        [host = server.baseUrl()](QString videoId, bool) { return streamAddress(host, std::move(videoId)); });
    velmora::testing::spinUntil([&] { return ControllerTestAccess::startupFinished(controller); });

    QRandomGenerator random(20241216);
    qint64 at100 = 0;
    qint64 at1000 = 0;
    qint64 lowest = std::numeric_limits<qint64>::max();
    int stalls = 0;
    std::printf("load  resident memory  lowest of the last %d loads\n", kSettledLoads);
    for (int load = 1; load <= kLoads; ++load) {
        // Half the loads pick a track from the whole queue, half skip to the next one.
        const int before = controller.currentIndex();
        if (load == 1 || load % 2 == 0)
            start(load == 1 ? controller.playTrack(queue.first(), queue)
                            : controller.playTrackAt(int(random.bounded(queue.size()))));
        else
            start(controller.skipNext());
        const bool playing = velmora::testing::spinUntil(
            [&] {
                return controller.isPlaying() && !controller.isLoadingTrack() &&
                       (load % 2 == 0 || controller.currentIndex() != before) && controller.position() >= 50ms;
            },
            10s);
        if (!playing) ++stalls;
        const int intoHundred = (load - 1) % kSampleEvery + 1;
        if (intoHundred <= kSampleEvery - kSettledLoads) continue;
        const qint64 resident = residentKilobytes();
        lowest = std::min(lowest, resident);
        if (intoHundred == kSampleEvery) {
            if (load == kSampleEvery) at100 = lowest;
            if (load == kLoads) at1000 = lowest;
            std::printf("%4d  %.1f MB  %.1f MB\n", load, double(resident) / 1024.0, double(lowest) / 1024.0);
            std::fflush(stdout);
            lowest = std::numeric_limits<qint64>::max();
        }
    }
    controller.dispose();

    std::printf("loads that did not reach playing within 10 s: %d\n", stalls);
    std::printf("growth from load %d to load %d: %.1f MB (target 10 MB)\n", kSampleEvery, kLoads,
                double(at1000 - at100) / 1024.0);
    std::printf("ratio: %.3f\n", double(at1000) / double(at100));
    return stalls == 0 ? 0 : 1;
}
