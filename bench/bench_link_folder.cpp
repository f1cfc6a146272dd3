// Linking a folder of 10 000 files through the storage center's own operation
// while its page is on screen: the window must stay free (longest stall of its
// event loop, target 50 ms, measured with a 1 ms timer) and the device card
// must show the scan moving (how many different counts it showed). The
// baseline is the same scan through the vault service with no window.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <qcoro/qcorotask.h>

#include "controller/app_scope.h"
#include "controller/storage_state.h"
#include "fakes/fake_device_pickers.h"
#include "fakes/fake_media_player.h"
#include "generated_tree.h"
#include "stall_probe.h"
#include "support/controller_fixture.h"

namespace {

using namespace velmora;

// Serves as both the size of the generated tree and the count each scan must find: the baseline
// aborts and main returns 1 when the numbers differ.
constexpr int kFiles = 10'000;
constexpr double kStallTargetMs = 50.0;

// link() wraps the page's action in a function without arguments, so that main can call it by name
// through the meta-object system.
const char* kScene = R"(
import QtQuick
import Velmora
StoragePage {
    width: 1015
    height: 720
    isWideLayout: true
    actions: StorageActions {}
    function link() { actions.linkMusicFolder() }
}
)";

// Searches depth first along the visual tree (childItems, not QObject children), a parent before
// its children, and returns the first match or null when no item has the name.
QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = itemNamed(child, name)) return found;
    }
    return nullptr;
}

// Works on a database and vault of its own under folder, so nothing it stores reaches the library
// that the window is measured with. One database request is completed before the clock starts,
// which keeps that first round trip out of the scan time.
double baselineScanMs(const QString& tree, const QString& folder) {
    DatabaseService database(folder + QStringLiteral("/db"));
    QCoro::waitFor(database.getWatchedFolders());
    VaultStorageService service(folder, std::make_unique<velmora::testing::FakeDevicePickers>());
    velmora::DeviceIndexer indexer(database, service);
    QElapsedTimer timer;
    timer.start();
    const QList<Track> found = QCoro::waitFor(indexer.scanDirectoryForTracks(tree));
    // A scan that missed files would be quicker and spoil the ratio, so a wrong count stops the
    // whole run.
    if (found.size() != kFiles) std::abort();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    // Qt wants the graphics API chosen before the first QQuickWindow is constructed.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    QTemporaryDir temp;
    const QString tree = temp.filePath(QStringLiteral("Mi Música"));
    velmora::bench::generateMediaTree(tree, kFiles);
    const double baselineMs = baselineScanMs(tree, temp.filePath(QStringLiteral("baseline")));

    DatabaseService database(temp.filePath(QStringLiteral("app/velmora_db")));
    auto pickers = std::make_unique<velmora::testing::FakeDevicePickers>();
    // The folder answer has to be set before the pickers are moved into the vault on the next
    // line, after which this pointer is empty.
    pickers->folderAnswer = tree;
    VaultStorageService vault(temp.filePath(QStringLiteral("app")), std::move(pickers));
    // The controller gets plain pointers to the database and the vault. Both are declared earlier,
    // so they are destroyed after it.
    AppController controller(std::make_unique<velmora::testing::FakeMediaPlayer>(), AppServices{&database, &vault});
    velmora::testing::spinUntil([&] { return ControllerTestAccess::startupFinished(controller); });
    // The scene is handed no controller of its own, so it is registered here before the page is
    // created, and cleared again at the end while the controller still exists.
    AppScope::instance()->setController(&controller);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(kScene, QUrl());
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(component.create()));
    if (!page) {
        std::fprintf(stderr, "scene: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    window.resize(1015, 720);
    // This sets only the visual parent. The page is still owned by its unique_ptr.
    page->setParentItem(window.contentItem());
    window.show();
    velmora::testing::spinFor(std::chrono::milliseconds(500));

    // What the device card shows while the scan runs.
    QQuickItem* countText = itemNamed(page.get(), QStringLiteral("scanProgressText"));
    if (!countText) {
        std::fprintf(stderr, "the device card has no scan count\n");
        return 1;
    }
    int countsShown = 0;
    // Counts a change only while a scan runs and the count is above zero, so a reset to 0 adds
    // nothing.
    QMetaObject::Connection counting = QObject::connect(
        controller.storage(), &StorageState::scanIndexedCountChanged, [&] {
            if (controller.isScanningDevice() && controller.scanIndexedCount() > 0) ++countsShown;
        });

    StallProbe probe;
    probe.start();
    QEventLoop idle;
    QTimer::singleShot(2000, &idle, &QEventLoop::quit);
    idle.exec();
    const StallProbe::Stall idleStall = probe.stop();

    QElapsedTimer timer;
    timer.start();
    probe.start();
    QMetaObject::invokeMethod(page.get(), "link");
    // Waits first for the scan to begin and then for it to end. Waiting only for "not scanning"
    // could return at once, before the link had started anything.
    velmora::testing::spinUntil([&] { return controller.isScanningDevice(); }, std::chrono::seconds(10));
    velmora::testing::spinUntil([&] { return !controller.isScanningDevice(); }, std::chrono::minutes(10));
    const double linkMs = double(timer.nsecsElapsed()) / 1e6;
    const StallProbe::Stall linkStall = probe.stop();
    QObject::disconnect(counting);
    if (controller.deviceTrackCount() != kFiles) {
        std::fprintf(stderr, "the library holds %d of %d files\n", controller.deviceTrackCount(), kFiles);
        return 1;
    }

    std::printf("files: %d\n", kFiles);
    std::printf("baseline scan through the vault service, no window: %.1f ms\n", baselineMs);
    std::printf("linking through the storage center, page on screen: %.1f ms\n", linkMs);
    std::printf("longest UI thread stall while idle (machine noise): %.1f ms\n", idleStall.longestMs);
    std::printf("longest UI thread stall during the link: %.1f ms (target %.0f ms), the UI thread busy %.1f ms of it\n",
                linkStall.longestMs, kStallTargetMs, linkStall.busyMs);
    // With 60 updates over a link of 3000 ms this prints 60 / 3 = 20.0 per second.
    std::printf("count updates shown: %d (%.1f per second)\n", countsShown, countsShown / (linkMs / 1000));
    std::printf("ratio: %.2f\n", linkMs / baselineMs);
    AppScope::instance()->setController(nullptr);
    controller.dispose();
    return 0;
}
