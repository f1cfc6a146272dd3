// A scripted fling through the library page over 100,000 tracks: the page
// scrolls a fixed distance every frame, and each frame's time (from the move
// to the drawn frame) is compared with a plain ListView of as many one-line
// text rows scrolled the same way. Frames are drawn on the window's thread
// without waiting for the screen's refresh.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "controller/app_scope.h"
#include "fakes/fake_device_pickers.h"
#include "fakes/fake_media_player.h"
#include "support/controller_fixture.h"

namespace {

using namespace velmora;

constexpr int kTracks = 100'000;
constexpr int kFrames = 600;
// About 5,800 pixels a second at 60 frames a second: a hard fling.
constexpr qreal kStep = 97;

const char* kLibraryPage = R"(
import QtQuick
import QtQuick.Controls.Material
import Velmora
LibraryPage {
    Material.theme: Material.Dark
    keptFilterText: ""
    keptChipRowOffset: 0
}
)";

// The model count is written out in the QML text and has to be changed together with kTracks, or
// the two lists no longer have the same length.
const char* kPlainList = R"(
import QtQuick
ListView {
    model: 100000
    delegate: Text { required property int index; text: "Canción " + index; color: "white" }
}
)";

// Both values are in milliseconds per frame.
struct Frames {
    double mean = 0;
    double p95 = 0;
};

// Depth-first search of the visual tree, the item itself included; null when no item carries the
// name.
QQuickItem* findList(QQuickItem* item) {
    if (item->objectName() == QLatin1String("libraryList")) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findList(child)) return found;
    }
    return nullptr;
}

// Shows the scene in its own window, scrolls its list by kStep for each of kFrames frames and
// summarises the times. With isPage the list is looked up inside the scene; otherwise the root
// item is the list. A scene that fails to load, or has no list, ends the program.
Frames scroll(QQmlEngine& engine, const char* scene, bool isPage) {
    QQmlComponent component(&engine);
    component.setData(scene, QUrl());
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    if (!root) {
        std::fprintf(stderr, "scene: %s\n", qPrintable(component.errorString()));
        std::exit(1);
    }
    QQuickWindow window;
    window.setColor(QColor::fromRgba(0xFF080A10));
    // The page area beside the sidebar in a 1280 × 720 window.
    window.resize(1015, 720);
    // This sets only the visual parent. The unique_ptr still owns the root, which outlives the
    // window because it was declared first.
    root->setParentItem(window.contentItem());
    root->setSize(window.size());
    window.show();
    QQuickItem* list = isPage ? findList(root.get()) : root.get();
    if (!list) {
        std::fprintf(stderr, "no list in the scene\n");
        std::exit(1);
    }

    QEventLoop frameDrawn;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &frameDrawn, &QEventLoop::quit);
    // update() only schedules a frame, so frameSwapped arrives once the nested loop is running and
    // ends it. Each call therefore returns after one drawn frame.
    const auto drawFrame = [&] {
        window.update();
        frameDrawn.exec();
    };
    // Untimed frames first, so that creating the first rows and filling caches don't count as
    // scrolling.
    for (int i = 0; i < 30; ++i) drawFrame();

    std::vector<double> times;
    QElapsedTimer clock;
    for (int frame = 0; frame < kFrames; ++frame) {
        clock.start();
        // Set by property name, so no C++ list type is needed. The whole run covers 600 × 97 =
        // 58,200 pixels, far from the end of 100,000 rows.
        list->setProperty("contentY", list->property("contentY").toReal() + kStep);
        drawFrame();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    Frames result;
    for (const double time : times) result.mean += time;
    result.mean /= double(times.size());
    std::sort(times.begin(), times.end());
    // With 600 sorted times this is index 570, leaving 29 slower frames above it.
    result.p95 = times[times.size() * 95 / 100];
    return result;
}

} // namespace

int main(int argc, char** argv) {
    // Qt reads the render loop and platform choices while starting up, so they must be in the
    // environment before the application object and the first window exist.
    qputenv("QSG_RENDER_LOOP", "basic");
    // Mesa draws without waiting for the (virtual) screen's refresh.
    qputenv("vblank_mode", "0");
    // A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("VELMORA_UPDATE_URL", "http://127.0.0.1:9");
    // The default format applies to windows created later, so the swap interval is set before any
    // exist.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));

    // The controller is given plain pointers to these two, so they are declared before it and
    // destroyed after it.
    DatabaseService database(home.filePath(QStringLiteral("velmora_db")));
    VaultStorageService vault(home.path(), std::make_unique<velmora::testing::FakeDevicePickers>());
    AppController controller(std::make_unique<velmora::testing::FakeMediaPlayer>(), AppServices{&database, &vault});
    // The generated library goes in only once start-up is over, so that start-up's own loading
    // from the empty database cannot interfere with it.
    velmora::testing::spinUntil([&] { return ControllerTestAccess::startupFinished(controller); });
    QList<Track> library;
    library.reserve(kTracks);
    for (int i = 0; i < kTracks; ++i)
        library.append(Track(TrackFields{.id = QStringLiteral("device_%1").arg(i),
                                         .title = QStringLiteral("Canción %1").arg(i),
                                         .artist = QStringLiteral("Artista %1").arg(i % 97),
                                         .durationSeconds = 120 + i % 200,
                                         .source = TrackSource::Device,
                                         .fileSizeBytes = 3'000'000 + i}));
    ControllerTestAccess::setLibrary(controller, std::move(library));
    controller.notifyListeners();
    // The scope must hold the controller before the library page is created in the second scroll
    // below.
    AppScope::instance()->setController(&controller);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const Frames plain = scroll(engine, kPlainList, false);
    const Frames page = scroll(engine, kLibraryPage, true);

    std::printf("tracks: %d, frames: %d, %.0f px a frame\n", kTracks, kFrames, kStep);
    std::printf("plain ListView of text rows: mean %.2f ms, 95th percentile %.2f ms\n", plain.mean, plain.p95);
    std::printf("library page: mean %.2f ms, 95th percentile %.2f ms\n", page.mean, page.p95);
    // The ratio compares the means; the percentiles are only printed.
    std::printf("ratio: %.2f (target 1.5)\n", page.mean / plain.mean);
    // The scope lets go of the controller before it is disposed, so it is not left pointing at a
    // finished one.
    AppScope::instance()->setController(nullptr);
    controller.dispose();
    return 0;
}
