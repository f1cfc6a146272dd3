#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <random>

class QQuickWindow;

namespace velmora::testing {

class MonkeyWorld;
struct ScreenControl;

// A person who uses the program without a plan: clicks and double-clicks
// whatever control is there, types anything into fields, drags sliders,
// presses keys, resizes the window, waits, and moves files behind its back.
class RandomListener {
public:
    struct Action {
        QString description;
        // A sheet or dialog that this action closes; it must be gone soon after.
        QPointer<QObject> closing;
    };

    RandomListener(QQuickWindow& window, MonkeyWorld& world, std::mt19937& random);

    Action act();

private:
    Action useControl(const ScreenControl& control);
    Action typeInto(const ScreenControl& field);
    Action drag(const ScreenControl& slider);
    Action pressKey();
    Action resize();
    Action wait();

    QPoint pointIn(const ScreenControl& control, double marginFraction);
    QString randomText();
    void sendText(const QString& text);
    int between(int low, int high);
    bool chance(double probability);

    QQuickWindow& m_window;
    MonkeyWorld& m_world;
    std::mt19937& m_random;
};

} // namespace velmora::testing
