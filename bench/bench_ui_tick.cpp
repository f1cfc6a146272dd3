// While a track plays, the engine reports its position five times a second;
// each report must cost the window no more with a 100,000-track library on
// screen than with an empty one. A favourite toggle in that library must stay
// within 2 ms of window-thread time. Times are the window thread's own CPU
// time, so waits on the database thread do not count.
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "controller/library_state.h"
#include "fakes/fake_device_pickers.h"
#include "fakes/fake_media_player.h"
#include "support/controller_fixture.h"

namespace {

using namespace velmora;

constexpr int kTracks = 100'000;
constexpr int kTicks = 300;
constexpr int kToggles = 30;

// A page like the library page: a list over the filtered library, and the
// mini player's position and counts elsewhere on screen.
const char* kScene = R"(
import QtQuick
Item {
    id: page
    width: 800; height: 600
    required property var controller
    ListView {
        anchors.fill: parent
        model: page.controller.library.filteredTracks
        delegate: Text { required property string title; required property bool isFavorite; text: title + (isFavorite ? " ♥" : "") }
    }
    Text { text: page.controller.playback.position + " / " + page.controller.playback.duration }
    Text { text: page.controller.library.trackCount + " " + page.controller.storage.vaultTrackCount }
}
)";

// CPU time used so far by the calling thread, in milliseconds: 2 s and 500,000,000 ns give 2500.
// Only the difference between two readings on the same thread means anything.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Takes a copy because sorting reorders it. With an even count it picks the upper of the two
// middle values, so 300 costs give index 150. The list must not be empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double cpuMs(const std::function<void()>& work) {
    const double start = threadCpuMs();
    work();
    return threadCpuMs() - start;
}

// The order of the members matters, since they are destroyed in reverse: the page, window and
// engine go before the controller they show, and the controller goes before the vault and database
// it points to. The folder holding their files goes last.
struct Stage {
    QTemporaryDir folder;
    std::unique_ptr<DatabaseService> database;
    std::unique_ptr<VaultStorageService> vault;
    std::unique_ptr<AppController> controller;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> page;

    explicit Stage(int tracks) {
        database = std::make_unique<DatabaseService>(folder.filePath(QStringLiteral("velmora_db")));
        vault = std::make_unique<VaultStorageService>(folder.path(),
                                                      std::make_unique<velmora::testing::FakeDevicePickers>());
        controller = std::make_unique<AppController>(std::make_unique<velmora::testing::FakeMediaPlayer>(),
                                                     AppServices{database.get(), vault.get()});
        // Start-up must be over before the library is put in place, so that its own work neither
        // overlaps with the generated tracks nor leaks into the timings.
        velmora::testing::spinUntil([&] { return ControllerTestAccess::startupFinished(*controller); });
        QList<Track> library;
        library.reserve(tracks);
        for (int i = 0; i < tracks; ++i)
            library.append(Track(TrackFields{.id = QStringLiteral("device_%1").arg(i),
                                             .title = QStringLiteral("Canción %1").arg(i),
                                             .source = TrackSource::Device}));
        ControllerTestAccess::setLibrary(*controller, std::move(library));
        controller->notifyListeners();

        QQmlComponent component(&engine);
        component.setData(kScene, QUrl());
        // The scene declares controller as a required property, so it has to be supplied at
        // creation; setting it afterwards would be too late and create() would fail.
        page.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{QStringLiteral("controller"), QVariant::fromValue(controller.get())}})));
        if (!page) {
            std::fprintf(stderr, "scene: %s\n", qPrintable(component.errorString()));
            std::exit(1);
        }
        window = std::make_unique<QQuickWindow>();
        window->resize(800, 600);
        page->setParentItem(window->contentItem());
        window->show();
        velmora::testing::spinFor(std::chrono::milliseconds(200));
    }

    // The destructor body runs before any member is destroyed, so the controller is disposed while
    // its services and the page are still alive.
    ~Stage() { controller->dispose(); }

    // One position report and the frame it leads to.
    double tick(int position) {
        // Handling the pending events belongs to the measured work: the signal alone would leave
        // out whatever the window has queued in response.
        return cpuMs([&] {
            Q_EMIT controller->player()->positionChanged(MediaPlayer::Position(position));
            QCoreApplication::processEvents();
        });
    }

    double medianTick() {
        std::vector<double> costs;
        // Positions run 1000, 1200 and so on up to 60,800, so each report differs from the last
        // and the position text has to change.
        for (int i = 0; i < kTicks; ++i) costs.push_back(tick(1000 + i * 200));
        return median(costs);
    }

    double medianToggle() {
        std::vector<double> costs;
        RecordListModel* shown = controller->library()->filteredTracks();
        for (int i = 0; i < kToggles; ++i) {
            // Fetched anew each round, outside the timed part, so each toggle starts from the
            // track's current record. Row 50,000 exists only in the full library, so this method
            // needs a stage built with kTracks.
            const QVariant track = controller->library()->tracks()->get(kTracks / 2);
            // Waits in the event loop, as the window does, while the database thread writes.
            QEventLoop untilShown;
            // Covers a change signalled before toggleFavorite returns. Calling quit() on a loop
            // that is not yet running has no effect, so without this flag the exec() below would
            // then wait for a signal that had already passed.
            bool shownChanged = false;
            const auto connection = QObject::connect(shown, &QAbstractItemModel::dataChanged, [&] {
                shownChanged = true;
                untilShown.quit();
            });
            costs.push_back(cpuMs([&] {
                controller->library()->toggleFavorite(track);
                if (!shownChanged) untilShown.exec();
                QCoreApplication::processEvents();
            }));
            // The lambda refers to this round's flag and event loop, which are gone when the round
            // ends, while the model lives on.
            QObject::disconnect(connection);
        }
        return median(costs);
    }
};

} // namespace

int main(int argc, char** argv) {
    // The basic render loop draws on the window thread. With a separate render thread, the cost of
    // frames would be missing from that thread's CPU clock.
    qputenv("QSG_RENDER_LOOP", "basic");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("VELMORA_UPDATE_URL", "http://127.0.0.1:9");
    QGuiApplication app(argc, argv);

    double empty = 0;
    {
        // The inner scope destroys the empty stage before the full one is built, so its window and
        // controller cannot add events to the second measurement.
        Stage stage(0);
        empty = stage.medianTick();
    }
    Stage stage(kTracks);
    const double full = stage.medianTick();
    const double toggle = stage.medianToggle();

    std::printf("tracks: %d\n", kTracks);
    std::printf("position tick, empty library (median of %d): %.3f ms\n", kTicks, empty);
    std::printf("position tick, library shown (median of %d): %.3f ms\n", kTicks, full);
    std::printf("favourite toggle (median of %d): %.3f ms (target 2 ms)\n", kToggles, toggle);
    // A ratio near 1 means the tick does not grow with the library; 0.30 ms against 0.20 ms would
    // print 1.50.
    std::printf("ratio: %.2f\n", full / empty);
    return 0;
}
