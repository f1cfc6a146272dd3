/*
 * Runs the application's root view in this process and works it as a user would, with mouse, wheel
 * and key events sent to its window. One harness exists at a time: the environment is set first,
 * start builds and activates the window, and finish takes it down. Items are found by walking the
 * visible item tree, by accessible name, shown text or object name, and the pointers found are
 * then passed to the input methods. Input is followed by a short settling time in the event loop,
 * so everything here has to run on the GUI thread. Found items still belong to the scene and can
 * vanish whenever events run.
 */
#include "journey_harness.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickView>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "artwork/artwork_image.h"
#include "controller/app_scope.h"
#include "entry/root_view.h"
#include "support/controller_test_access.h"

namespace velmora::testing {

namespace {

// What a screen reader would read for the item; texts read their text.
QString accessibleName(QQuickItem* item) {
    // The attached property is resolved through the item's own QML context; an item without one
    // has no name here.
    QQmlContext* context = qmlContext(item);
    if (!context) return {};
    return QQmlProperty(item, QStringLiteral("Accessible.name"), context).read().toString();
}

// Told by a property, not by class. It lets control pass over a label that has the same name as
// the button around it.
bool isTextItem(const QQuickItem* item) { return item->metaObject()->indexOfProperty("lineCount") >= 0; }

// Whether the item's centre can be seen: inside the window and not cut off by
// a clipping ancestor (a scrolled row or list), so that a click lands on it.
bool centreIsShown(const QQuickItem* item) {
    // With a clipping row 100 wide, an item 40 wide at x 70 has its centre at 90 and counts; at x
    // 90 the centre is at 110 and it does not. Items lying on top are not considered.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    for (const QQuickItem* ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (!ancestor->clip()) continue;
        if (!ancestor->mapRectToScene(ancestor->boundingRect()).contains(centre)) return false;
    }
    const QQuickWindow* window = item->window();
    return window && QRectF(0, 0, window->width(), window->height()).contains(centre);
}

// Depth first, a parent before its children, so the outermost match wins. An invisible item ends
// the search of its whole branch.
QQuickItem* findItem(QQuickItem* root, const std::function<bool(QQuickItem*)>& matches) {
    if (!root || !root->isVisible()) return nullptr;
    if (matches(root)) return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findItem(child, matches)) return found;
    }
    return nullptr;
}

} // namespace

namespace {
// Owned by start and finish; null while no harness runs.
JourneyHarness* runningHarness = nullptr;
} // namespace

// Changes the environment of the whole process, which reaches only code that reads the variables
// afterwards, so call it before start.
void JourneyHarness::useFoldersOf(const QDir& run) {
    qputenv("XDG_CONFIG_HOME", run.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", run.filePath("data").toUtf8());
    qputenv("XDG_CACHE_HOME", run.filePath("cache").toUtf8());
    // The default music folder is the "Music" folder of this home.
    qputenv("USERPROFILE", run.filePath("home").toUtf8());
    qputenv("VELMORA_AUDIO_OUTPUT", "null");
    // The service addresses name the local machine, so requests made to them do not leave it.
    qputenv("VELMORA_UPDATE_URL", "http://127.0.0.1:9");
    qputenv("VELMORA_YTDLP", run.filePath("no-yt-dlp").toUtf8());
    qputenv("VELMORA_YOUTUBE_URL", "http://127.0.0.1:9");
}

// Later calls return the same harness. If the constructor throws, the pointer stays null and the
// next call tries again.
JourneyHarness& JourneyHarness::start() {
    if (!runningHarness) runningHarness = new JourneyHarness;
    return *runningHarness;
}

// The window is hidden and events run before the views are destroyed. References obtained from
// start are invalid afterwards; a new start builds a fresh harness.
void JourneyHarness::finish() {
    if (!runningHarness) return;
    runningHarness->window().hide();
    QTest::qWait(100);
    delete runningHarness;
    runningHarness = nullptr;
    // What the closing cut short (a stopped look-up, a child process to reap)
    // ends from the event loop.
    QTest::qWait(300);
}

JourneyHarness::JourneyHarness() : m_run(RootView::create()) {
    if (!m_run) throw std::runtime_error("the root view could not be built");
    QQuickView& view = m_run->view();
    view.setTitle(QStringLiteral("velmora"));
    view.resize(1280, 720);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) throw std::runtime_error("the window was never shown");
    // Keys reach the window's shortcuts only while it is the active one.
    view.requestActivate();
    if (!QTest::qWaitForWindowActive(&view)) throw std::runtime_error("the window never became active");
}

QQuickWindow& JourneyHarness::window() { return m_run->view(); }

// Comes from the application scope, not from the view, and is dereferenced unchecked: call it only
// while the harness runs.
AppController& JourneyHarness::controller() { return *AppScope::instance()->controller(); }

// A match whose centre is hidden is skipped and the search continues, so a later item of the same
// name can still be found. Without an item to search within, the whole window is searched.
QQuickItem* JourneyHarness::control(const QString& name, QQuickItem* within) {
    return findItem(within ? within : window().contentItem(), [&](QQuickItem* item) {
        return !isTextItem(item) && accessibleName(item) == name && centreIsShown(item);
    });
}

// The text must match exactly. Unlike control, this also finds text that is scrolled out of sight.
QQuickItem* JourneyHarness::text(const QString& shown, QQuickItem* within) {
    return findItem(within ? within : window().contentItem(),
                    [&](QQuickItem* item) { return isTextItem(item) && item->property("text").toString() == shown; });
}

QQuickItem* JourneyHarness::item(const QString& objectName, QQuickItem* within) {
    return findItem(within ? within : window().contentItem(),
                    [&](QQuickItem* item) { return item->objectName() == objectName; });
}

// Searches anew on each pass, since the item may be created while waiting. A timeout records a
// failure and returns null, which click, drag and wheel accept and report in turn.
QQuickItem* JourneyHarness::waitForControl(const QString& name, QQuickItem* within) {
    QQuickItem* found = nullptr;
    waitUntil([&] { return (found = control(name, within)) != nullptr; }, std::chrono::seconds(5));
    EXPECT_NE(found, nullptr) << "no control named \"" << name.toStdString() << "\"";
    return found;
}

// The first wait lets pending changes take effect, the update asks for a frame, and the second
// wait gives it time to be drawn.
void JourneyHarness::settle() {
    QTest::qWait(50);
    window().update();
    QTest::qWait(50);
}

void JourneyHarness::click(QQuickItem* item, QPointF at) {
    if (!item) {
        ADD_FAILURE() << "nothing to click";
        return;
    }
    settle();
    // Positions are fractions of the item's size: (0.5, 0.5) on an 80 × 30 item is (40, 15). They
    // are mapped after settling, so the click lands where the item is now.
    const QPointF local(item->width() * at.x(), item->height() * at.y());
    QTest::mouseClick(&window(), Qt::LeftButton, Qt::NoModifier, item->mapToScene(local).toPoint());
    settle();
}

void JourneyHarness::clickAt(QPoint point) {
    settle();
    QTest::mouseClick(&window(), Qt::LeftButton, Qt::NoModifier, point);
    settle();
}

void JourneyHarness::drag(QQuickItem* item, QPointF from, QPointF to, int steps, std::chrono::milliseconds pause) {
    if (!item) {
        ADD_FAILURE() << "nothing to drag";
        return;
    }
    settle();
    // Mapped afresh for each event, so the fractions follow an item that moves during the drag.
    const auto at = [&](QPointF fraction) {
        return item->mapToScene(QPointF(item->width() * fraction.x(), item->height() * fraction.y())).toPoint();
    };
    QTest::mousePress(&window(), Qt::LeftButton, Qt::NoModifier, at(from));
    for (int step = 1; step <= steps; ++step) {
        // From 0.2 to 0.8 in three steps the pointer visits 0.4, 0.6 and 0.8, so it has reached
        // the end before the release.
        QTest::mouseMove(&window(), at(from + (to - from) * (double(step) / steps)));
        QTest::qWait(int(pause.count()));
    }
    QTest::mouseRelease(&window(), Qt::LeftButton, Qt::NoModifier, at(to));
    settle();
}

// Positive notches turn towards the end of the content: 3 sends three events of −120, −2 sends two
// of +120. The point is fixed before the first, even if the content then moves beneath it.
void JourneyHarness::wheel(QQuickItem* item, QPointF at, int notches) {
    if (!item) {
        ADD_FAILURE() << "nothing to turn the wheel over";
        return;
    }
    settle();
    const QPointF point = item->mapToScene(QPointF(item->width() * at.x(), item->height() * at.y()));
    // One event per click, as the window system hands them over, each with
    // the time it came: a scrolling view takes the speed of the wheel from
    // those times and ignores clicks that seem to come all at once.
    constexpr int kNotch = 120;
    // Shared by all calls, so that times keep rising from one turn of the wheel to the next.
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    for (int turned = 0; turned < std::abs(notches); ++turned) {
        QWheelEvent event(point, window().mapToGlobal(point), QPoint(), QPoint(0, notches > 0 ? -kNotch : kNotch),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setTimestamp(ulong(clock.elapsed()));
        QSpontaneKeyEvent::setSpontaneous(&event);
        QCoreApplication::sendEvent(&window(), &event);
        QTest::qWait(30);
    }
    settle();
}

// Looks before each turn and once after the last; four turns send at most 12 notches, all towards
// the end of the content.
bool JourneyHarness::scrollUntilShown(const QString& name, QQuickItem* over, QPointF at, int maximumTurns) {
    for (int turn = 0; turn < maximumTurns; ++turn) {
        if (control(name, over)) return true;
        wheel(over, at, 3);
        // The content glides to where the wheel sends it.
        QTest::qWait(300);
    }
    return control(name, over) != nullptr;
}

void JourneyHarness::type(const QString& keys) {
    // Each character is sent as one Latin-1 key without modifiers, and goes to whatever has the
    // focus.
    for (const QChar key : keys) QTest::keyClick(&window(), key.toLatin1(), Qt::NoModifier, 20);
    settle();
}

void JourneyHarness::pressKey(Qt::Key key) {
    QTest::keyClick(&window(), key);
    settle();
}

void JourneyHarness::resize(int width, int height) {
    window().resize(width, height);
    waitUntil([&] { return window().width() == width && window().height() == height; }, std::chrono::seconds(5));
    settle();
}

bool JourneyHarness::waitForStartUp() {
    const AppController& started = controller();
    // A settled start-up with an empty vault path still counts as unfinished.
    return waitUntil([&] { return ControllerTestAccess::startUpSettled(started) && !started.vaultPath().isEmpty(); });
}

bool JourneyHarness::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    QDeadlineTimer deadline(limit);
    // The condition is tested before the deadline, so one that already holds succeeds even with no
    // time left, and one met during the last pass still counts.
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

void JourneyHarness::screenshot(const QString& name) {
    settle();
    // Falls back to the current directory when the variable is not set.
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR", QDir::currentPath());
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(window().grabWindow().save(path)) << path.toStdString();
}

bool JourneyHarness::showsPicture(QQuickItem* item) {
    // An artwork image answers for itself and its children are not searched; for other items one
    // ready image anywhere below is enough. The item must not be null.
    if (const auto* picture = qobject_cast<ArtworkImage*>(item)) return picture->status() == ArtworkImage::Ready;
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(), &JourneyHarness::showsPicture);
}

} // namespace velmora::testing
