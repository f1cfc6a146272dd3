/*
 * Performs one random action on the window per call of act() and returns a description of it, with
 * the sheet or dialog it should close, if one is expected. A roll picks between a key press, a
 * resize, a wait, a file move and, most often, a control taken from what usableControls() finds at
 * that moment. The kind of the control then decides whether it is clicked, typed into or dragged.
 * Every random choice made here draws from the one engine passed in, so the order of the draws is
 * part of the behaviour: adding or removing one shifts all that follow.
 */
#include "random_listener.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <optional>

#include "monkey_world.h"
#include "screen_controls.h"

namespace velmora::testing {

namespace {

// A key press as it is sent: the text is what the event carries, empty for keys that produce no
// character, and the label is what the action's description shows.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    const char* label;
};
// pressKey() picks evenly from this list, so repeating an entry would make that key more frequent.
// The text is read as Latin-1.
const QList<Key> kKeys{
    {Qt::Key_Space, Qt::NoModifier, " ", "Space"},
    {Qt::Key_Return, Qt::NoModifier, "\r", "Enter"},
    {Qt::Key_Escape, Qt::NoModifier, "\x1b", "Esc"},
    {Qt::Key_Tab, Qt::NoModifier, "\t", "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "", "Shift+Tab"},
    {Qt::Key_Left, Qt::NoModifier, "", "Left"},
    {Qt::Key_Right, Qt::NoModifier, "", "Right"},
    {Qt::Key_Up, Qt::NoModifier, "", "Up"},
    {Qt::Key_Down, Qt::NoModifier, "", "Down"},
    {Qt::Key_F11, Qt::NoModifier, "", "F11"},
    {Qt::Key_F, Qt::ControlModifier, "", "Ctrl+F"},
    {Qt::Key_MediaTogglePlayPause, Qt::NoModifier, "", "Play/Pause key"},
    {Qt::Key_MediaNext, Qt::NoModifier, "", "Next key"},
    {Qt::Key_MediaPrevious, Qt::NoModifier, "", "Previous key"},
    {Qt::Key_MediaStop, Qt::NoModifier, "", "Stop key"},
    {Qt::Key_VolumeUp, Qt::NoModifier, "", "Volume up key"},
    {Qt::Key_VolumeDown, Qt::NoModifier, "", "Volume down key"},
    {Qt::Key_VolumeMute, Qt::NoModifier, "", "Mute key"},
    {Qt::Key_Backspace, Qt::NoModifier, "\b", "Backspace"},
    {Qt::Key_Home, Qt::NoModifier, "", "Home"},
    {Qt::Key_End, Qt::NoModifier, "", "End"},
    {Qt::Key_PageDown, Qt::NoModifier, "", "PageDown"},
};

// Texts people type, and texts nobody should: what the stand-in yt-dlp
// answers in its odd ways ("fail_…", "odd", "none"), names of the media, empty
// and blank text, right-to-left script, emoji and control characters.
const QStringList kTexts{
    QStringLiteral("lofi"),         QStringLiteral("Banda"),          QStringLiteral("Intro"),
    QStringLiteral("fail_slow"),    QStringLiteral("fail_json beats"), QStringLiteral("fail_exit"),
    QStringLiteral("fail_types"),   QStringLiteral("fail_old"),       QStringLiteral("odd"),
    QStringLiteral("none"),         QStringLiteral("   "),            QStringLiteral("مرحبا بالعالم"),
    QStringLiteral("שלום"),         QStringLiteral("🎵🔥👩‍🎤"),          QStringLiteral("a\tb\x01\x1b\x7f"),
    QStringLiteral("'; DROP TABLE tracks; --"), QStringLiteral("%s%n{}[]\\"), QStringLiteral("Mi Playlist"),
};

} // namespace

// Keeps references to all three arguments, so they must outlive the listener.
RandomListener::RandomListener(QQuickWindow& window, MonkeyWorld& world, std::mt19937& random)
    : m_window(window), m_world(world), m_random(random) {}

// Both ends are included, so callers picking an index pass size - 1, and low must not exceed high.
int RandomListener::between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }

bool RandomListener::chance(double probability) { return std::bernoulli_distribution(probability)(m_random); }

// The limits are cumulative: rolls 0 to 7 press a key (8%), 8 and 9 resize, 10 waits, 11 moves a
// file, and 12 to 99 (88%) use a control.
RandomListener::Action RandomListener::act() {
    const int roll = between(0, 99);
    if (roll < 8) return pressKey();
    if (roll < 10) return resize();
    if (roll < 11) return wait();
    if (roll < 12) return {m_world.moveAFile(), nullptr};
    const QList<ScreenControl> controls = usableControls(m_window);
    // An empty list would ask between() for the range 0 to -1, which is not a valid distribution.
    if (controls.isEmpty()) return wait();
    return useControl(controls.at(between(0, int(controls.size()) - 1)));
}

RandomListener::Action RandomListener::useControl(const ScreenControl& control) {
    switch (control.kind) {
        case ScreenControl::Kind::field:
            return typeInto(control);
        case ScreenControl::Kind::slider:
            return drag(control);
        case ScreenControl::Kind::button:
            break;
    }
    // Looked up before the click: a popup that the click closes would be missing from the list
    // afterwards.
    const QList<QObject*> popups = openPopups(m_window);
    QObject* holder = popupShowing(control.item, popups);
    const bool closes =
        holder && (control.name == QStringLiteral("Cancelar") || control.name == QStringLiteral("Cerrar"));
    // Something may lie over the control (a snack bar, a tooltip); the sheet
    // is expected to close only when the button took the click.
    std::optional<QSignalSpy> clicks;
    // Signals are matched by exact signature. A control without a plain clicked() gets no spy, so
    // its click is not reported as closing anything.
    if (closes && control.item->metaObject()->indexOfSignal("clicked()") >= 0)
        clicks.emplace(control.item.get(), SIGNAL(clicked()));
    // Stays in the middle 40% of the control, away from its edges: on a button 100 wide, x falls
    // between 30 and 70.
    const QPoint at = pointIn(control, 0.3);
    const bool twice = chance(0.15);
    if (twice)
        QTest::mouseDClick(&m_window, Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(&m_window, Qt::LeftButton, Qt::NoModifier, at);
    // One signal is enough, so a double-click that emits two still counts as one closing.
    const bool closed = clicks && !clicks->isEmpty();
    return {QStringLiteral("%1 \"%2\"").arg(twice ? QStringLiteral("double-click") : QStringLiteral("click"), control.name),
            closed ? holder : nullptr};
}

// Clicks the field to give it the focus, and half of the time selects what it holds, so that the
// new text replaces it instead of being added. Enter follows in 40% of the cases.
RandomListener::Action RandomListener::typeInto(const ScreenControl& field) {
    QTest::mouseClick(&m_window, Qt::LeftButton, Qt::NoModifier, pointIn(field, 0.3));
    if (chance(0.5)) QTest::sendKeyEvent(QTest::Click, &m_window, Qt::Key_A, QString(), Qt::ControlModifier);
    const QString text = randomText();
    sendText(text);
    const bool submit = chance(0.4);
    if (submit) QTest::sendKeyEvent(QTest::Click, &m_window, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
    // The full length is reported, but the text is cut to 40 characters. Text, name and ending go
    // into one arg() call, which fills them in a single pass, so a percent sign in the typed text
    // is not taken for a placeholder.
    return {QStringLiteral("type %1 characters \"%2\" into \"%3\"%4")
                .arg(text.size())
                .arg(text.left(40), field.name, submit ? QStringLiteral(" and press Enter") : QString()),
            nullptr};
}

RandomListener::Action RandomListener::drag(const ScreenControl& slider) {
    // With no margin the whole slider is in reach, both ends included, and the drag may run in
    // either direction.
    const QPoint from = pointIn(slider, 0.0);
    const QPoint to = pointIn(slider, 0.0);
    QTest::mousePress(&m_window, Qt::LeftButton, Qt::NoModifier, from);
    const int steps = between(1, 6);
    // Multiplies before dividing, so the last move lands exactly on the release point. From x = 10
    // to x = 50 in 4 steps, the moves go to 20, 30, 40 and 50.
    for (int step = 1; step <= steps; ++step) QTest::mouseMove(&m_window, from + (to - from) * step / steps);
    QTest::mouseRelease(&m_window, Qt::LeftButton, Qt::NoModifier, to);
    return {QStringLiteral("drag \"%1\"").arg(slider.name), nullptr};
}

RandomListener::Action RandomListener::pressKey() {
    const Key& key = kKeys.at(between(0, int(kKeys.size()) - 1));
    // Settled before the key is sent, while the popup still has the focus. The guarded pointer
    // turns null if the popup is destroyed by the key press.
    QPointer<QObject> closing;
    if (key.key == Qt::Key_Escape) {
        const QList<QObject*> popups = openPopups(m_window);
        for (QObject* popup : popups) {
            if (popup->property("activeFocus").toBool() && closesOnEscape(popup)) closing = popup;
        }
    }
    // Sent with its text, as a keyboard does: QTest would look the text up
    // itself, and knows none for the media keys.
    QTest::sendKeyEvent(QTest::Click, &m_window, key.key, QString::fromLatin1(key.text), key.modifiers);
    return {QStringLiteral("press %1").arg(QLatin1String(key.label)), closing};
}

RandomListener::Action RandomListener::resize() {
    const int width = between(380, 1600);
    const int height = between(480, 1000);
    m_window.resize(width, height);
    return {QStringLiteral("resize to %1 × %2").arg(width).arg(height), nullptr};
}

// Keeps the event loop turning during the pause, so timers and animations go on. It also stands in
// when no control is usable.
RandomListener::Action RandomListener::wait() {
    const int pause = between(100, 1000);
    QTest::qWait(pause);
    return {QStringLiteral("wait %1 ms").arg(pause), nullptr};
}

// A random point inside the control, in scene coordinates, leaving out the given fraction of its
// size at each side.
QPoint RandomListener::pointIn(const ScreenControl& control, double marginFraction) {
    const auto along = [&](double size) {
        const double margin = size * marginFraction;
        // The upper end is never below the lower one, as the distribution requires, even for a
        // fraction above one half.
        return std::uniform_real_distribution(margin, std::max(margin, size - margin))(m_random);
    };
    const QPointF local(along(control.item->width()), along(control.item->height()));
    return control.item->mapToScene(local).toPoint();
}

QString RandomListener::randomText() {
    if (chance(0.1)) return {};
    // Reached in the 90% of cases that are not empty, so long text makes up about 7% of all texts
    // and the list about 83%.
    if (chance(0.08)) {
        QString longText;
        for (int letter = between(500, 3000); letter > 0; --letter) longText.append(QChar(u'a' + between(0, 25)));
        return longText;
    }
    return kTexts.at(between(0, int(kTexts.size()) - 1));
}

// Short text goes to the window as key presses, and longer text straight to the focused object as
// a single commit. Without a focused object nothing is sent.
void RandomListener::sendText(const QString& text) {
    QObject* focused = m_window.focusObject();
    if (!focused) return;
    // Long text arrives at once, as from an input method or a paste.
    if (text.size() > 40) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(focused, &commit);
        return;
    }
    for (qsizetype at = 0; at < text.size();) {
        // A character outside the basic plane takes two UTF-16 units, which must travel in one
        // event or the field would receive broken halves. The emoji entry of kTexts has nine units
        // and is sent as five presses, the invisible joiner being one of them.
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(at, length);
        at += length;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        QCoreApplication::sendEvent(&m_window, &press);
        QCoreApplication::sendEvent(&m_window, &release);
    }
}

} // namespace velmora::testing
