// The program's state and storage as the application builds them (the
// process-wide database, vault and preference store under the XDG folders of
// its environment, the controller on the real engine with silent output),
// doing one kind of work until it is killed. The crash-safety test starts it,
// kills it at a random moment and starts it again to look at what was left.
//
//   crash_subject show       start, print "library <tracks>", "message <text>" and
//                            "session <current index> <queue ids> <position ms>", end
//   crash_subject scan       rescan the folders (the default music folder of USERPROFILE)
//   crash_subject download   download one video into the vault from loopback servers
//   crash_subject edits      favourites, playlists and sound settings, changed without pause
//   crash_subject playing    play the library and skip about in it, printing "shown <current
//                            index> <queue ids>" at each change and "at <position ms>" as it plays
//
// Every working mode prints "working" once its work has started.
#include <QGuiApplication>
#include <QRandomGenerator>

#include <qcoro/qcorotask.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "controller/app_controller.h"
#include "controller/app_services.h"
#include "core/detached_task.h"
#include "core/timed_wait.h"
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

// The queue and its current entry as the window shows them: "<index> <id>,<id>,…".
QByteArray shownQueue(const AppController& controller) {
    QStringList ids;
    for (const Track& track : controller.queue()) ids << track.id();
    return QByteArray::number(controller.currentIndex()) + ' ' + ids.join(QLatin1Char(',')).toUtf8();
}

// Prints what a user would have seen: each queue and current entry, and
// where playback is, every half second of it.
void reportWhatIsShown(AppController& controller) {
    auto shown = std::make_shared<QByteArray>();
    auto printedAt = std::make_shared<qint64>(-1000);
    controller.addListener([&controller, shown, printedAt] {
        const QByteArray now = shownQueue(controller);
        if (now != *shown) {
            *shown = now;
            announce(("shown " + now).constData());
            *printedAt = -1000;
        }
        if (std::abs(controller.positionMs() - *printedAt) >= 500) {
            *printedAt = controller.positionMs();
            announce(("at " + QByteArray::number(*printedAt)).constData());
        }
    });
}

// Next, previous, shuffle and seeks at random moments, a few seconds apart at most.
QCoro::Task<> playAndSkip(QPointer<AppController> controller) {
    if (controller->libraryTracks().isEmpty()) {
        auto scanning = controller->rescanAllDeviceFolders();
        co_await std::move(scanning);
        if (!controller) co_return;
    }
    const QList<Track> library = controller->libraryTracks();
    reportWhatIsShown(*controller);
    auto playing = controller->playTrack(library.first(), library);
    co_await std::move(playing);
    announce("working");
    QRandomGenerator random(QRandomGenerator::global()->generate());
    while (controller) {
        co_await timedWait(controller, std::chrono::milliseconds(random.bounded(100, 4000)));
        if (!controller) co_return;
        const quint32 choice = random.bounded(5);
        if (choice == 0) {
            controller->toggleShuffle();
        } else if (choice == 1) {
            auto previous = controller->skipPrevious();
            co_await std::move(previous);
        } else if (choice == 2) {
            auto seeking = controller->seek(std::chrono::seconds(random.bounded(50)));
            co_await std::move(seeking);
        } else {
            auto next = controller->skipNext();
            co_await std::move(next);
        }
    }
}

QCoro::Task<> scan(QPointer<AppController> controller) {
    auto scanning = controller->rescanAllDeviceFolders();
    co_await std::move(scanning);
}

QCoro::Task<> download(QPointer<AppController> controller) {
    Track video(TrackFields{.id = QStringLiteral("yt_crashDl0001"),
                            .title = QStringLiteral("Descarga interrumpida"),
                            .source = TrackSource::YouTubeStream,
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
        std::printf("session %s %lld\n", shownQueue(*controller).constData(),
                    static_cast<long long>(controller->positionMs()));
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
    } else if (mode == "playing") {
        detach(playAndSkip(controller), "playing");
    }
    return application.exec();
}
