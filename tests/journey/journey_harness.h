#pragma once

#include <QPoint>
#include <QPointF>
#include <QQuickItem>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QDir;
class QQuickWindow;

namespace velmora {
class AppController;
class RootView;
} // namespace velmora

namespace velmora::testing {

// The real application in-process: the root view in a real window of a
// virtual X server, driven the way a user drives it, by mouse clicks and key
// presses on controls found by their accessible names.
class JourneyHarness {
public:
    // Builds and shows the root view at 1280 × 720; the process keeps one.
    // A journey that restarts the program runs this same program again on the
    // same folders (their place is in VELMORA_JOURNEY_HOME, which the second
    // run inherits).
    static JourneyHarness& start();
    // Points the program, before start(), at folders under `run` (its
    // preferences, library, caches and home) and at no network and no yt-dlp.
    static void useFoldersOf(const QDir& run);
    // Hides the window, if one was shown, then tears the application down in
    // the order the program itself does, so that no frame is being drawn, on
    // screen or by the picture's render thread, while the process ends.
    static void finish();

    QQuickWindow& window();
    AppController& controller();

    // A control (not a text) whose accessible name is `name` and whose centre
    // can be seen, under `within` (the whole window when null); null when
    // there is none.
    QQuickItem* control(const QString& name, QQuickItem* within = nullptr);
    // A visible text item showing exactly `text`, under `within`.
    QQuickItem* text(const QString& text, QQuickItem* within = nullptr);
    // A visible item with this object name (a sheet, a list), under `within`.
    QQuickItem* item(const QString& objectName, QQuickItem* within = nullptr);
    // Waits for the control to be shown; fails the test when it is not.
    QQuickItem* waitForControl(const QString& name, QQuickItem* within = nullptr);

    // A left click at a point of the item given as fractions of its size.
    void click(QQuickItem* item, QPointF at = {0.5, 0.5});
    // A left click at a point of the window.
    void clickAt(QPoint point);
    // Presses the left button at one point of the item (fractions of its
    // size), moves to another in `steps` even movements, `pause` apart, and
    // lets go there.
    void drag(QQuickItem* item, QPointF from, QPointF to, int steps = 10,
              std::chrono::milliseconds pause = std::chrono::milliseconds(15));
    // Turns the mouse wheel over a point of the item (fractions of its size)
    // by `notches` clicks, as a wheel mouse does; positive turns it towards
    // the user, which shows what lies further down.
    void wheel(QQuickItem* item, QPointF at, int notches);
    // Turns the wheel over the scrolling item `over`, a few clicks at a time,
    // until its control named `name` is shown; false when it never is. The
    // wheel turns at `at`, a place of `over` as fractions of its size.
    bool scrollUntilShown(const QString& name, QQuickItem* over, QPointF at = {0.5, 0.5}, int maximumTurns = 12);
    // Types plain Latin-1 text into the control with the focus.
    void type(const QString& keys);
    void pressKey(Qt::Key key);
    void resize(int width, int height);

    // Spins until start-up is over: the library read, the vault known and the
    // update check that follows them answered, so that check's banner cannot
    // come and go under a click. False when that takes too long.
    bool waitForStartUp();
    // Spins the event loop until the condition holds; false after `limit`.
    static bool waitUntil(const std::function<bool()>& condition,
                          std::chrono::milliseconds limit = std::chrono::seconds(15));
    // Whether artwork under the item shows a loaded picture rather than the fallback.
    static bool showsPicture(QQuickItem* item);
    // Saves what the window shows as <name>.png in the screenshot folder.
    void screenshot(const QString& name);

private:
    JourneyHarness();
    // A frame with the latest state is drawn before input lands on it.
    void settle();

    std::unique_ptr<RootView> m_run;
};

} // namespace velmora::testing
