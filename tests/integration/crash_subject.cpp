// The program's state and storage as the application builds them (the
// process-wide database, vault and preference store under the XDG folders of
// its environment, the controller on the real engine with silent output),
// doing one kind of work until it is killed. The crash-safety test starts it,
// kills it at a random moment and starts it again to look at what was left.
//
//   crash_subject show       start, print "library <tracks>" and "message <text>", end
//   crash_subject scan       rescan the folders (the default music folder of USERPROFILE)
//   crash_subject download   download one video into the vault from loopback servers
//   crash_subject edits      favourites, playlists and sound settings, changed without pause
//
// Every working mode prints "working" once its work has started.
#include <QGuiApplication>
#include <QRandomGenerator>

#include <qcoro/qcorotask.h>

#include <cstdio>
#include <memory>

#include "controller/app_controller.h"
#include "controller/app_services.h"
#include "core/detached_task.h"
#include "fakes/youtube_test_servers.h"
#include "playback/media_player_factory.h"
#include "playback/mpv_media_player.h"
#include "support/controller_fixture.h"
#include "support/event_loop.h"
#include "youtube/youtube_service.h"

using namespace velmora;

namespace {

void announce(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

QCoro::Task<> editWithoutPause(QPointer<AppController> controller) {
    QRandomGenerator random(QRandomGenerator::global()->generate());
    for (int step = 0; controller; ++step) {
        const QList<Track> library = controller->libraryTracks();
        if (!library.isEmpty()) {
            const Track track = library.at(random.bounded(library.size()));
            auto toggling = controller->toggleFavorite(track);
            co_await std::move(toggling);
            if (!controller) co_return;
            if (!controller->playlists().isEmpty()) {
                const QString playlist = controller->playlists().last().id();
                auto adding = controller->addTrackToPlaylist(playlist, track);
                co_await std::move(adding);
                if (!controller) co_return;
            }
        }
        if (step % 5 == 0) {
            auto creating = controller->createPlaylist(QStringLiteral("Lista %1").arg(step), QStringLiteral("ráfaga"));
            co_await std::move(creating);
            if (!controller) co_return;
        }
        auto saving = controller->setBassGain(double(random.bounded(24)) - 12.0);
        co_await std::move(saving);
        if (step == 0) announce("working");
    }
}

QCoro::Task<> scan(QPointer<AppController> controller) {
    auto scanning = controller->rescanAllDeviceFolders();
    co_await std::move(scanning);
}

QCoro::Task<> download(QPointer<AppController> controller) {
    Track video(TrackFields{.id = QStringLiteral("yt_crashDl0001"),
                            .title = QStringLiteral("Descarga interrumpida"),
                            .source = TrackSource::youtubeStream,
                            .youtubeVideoId = QStringLiteral("crashDl0001")});
    auto downloading = controller->downloadYouTubeTrackToVault(std::move(video));
    co_await std::move(downloading);
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("show");
    QGuiApplication application(argc, argv);
    initialiseMediaEngine();

    std::unique_ptr<velmora::testing::YouTubeTestServers> servers;
    if (mode == "download") {
        servers = std::make_unique<velmora::testing::YouTubeTestServers>();
        // Half of the stream arrives at once, the rest never: the download
        // is still writing its file or waiting with half of it written.
        servers->addStream(QStringLiteral("crashDl0001"),
                           {.size = 48 * 1024 * 1024, .delivery = velmora::testing::YouTubeTestServers::Delivery::ranged,
                            .held = true});
        YouTubeAudioService::instance().configure(servers->settings(), {&VaultStorageService::instance(),
                                                                         &DatabaseService::instance()});
    }

    auto controller = new AppController(
        std::make_unique<MpvMediaPlayer>(MpvPlayerSettings{.audioOutput = QStringLiteral("null")}),
        AppServices::standard());
    velmora::testing::spinUntil([&] { return ControllerTestAccess::startupFinished(*controller); }, std::chrono::seconds(60));

    if (mode == "show") {
        std::printf("library %lld\nmessage %s\n", static_cast<long long>(controller->libraryTracks().size()),
                    qPrintable(controller->playbackError().value_or(QStringLiteral("-"))));
        controller->dispose();
        delete controller;
        return 0;
    }
    if (mode == "scan") {
        detach(scan(controller), "scan");
        announce("working");
    } else if (mode == "download") {
        detach(download(controller), "download");
        announce("working");
    } else if (mode == "edits") {
        detach(editWithoutPause(controller), "edits");
    }
    return application.exec();
}
