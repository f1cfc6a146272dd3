#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>

#include "random_listener.h"

class QQuickWindow;

namespace velmora {
class AppController;
}

namespace velmora::testing {

// Measures the longest time the UI thread went without turning its event
// loop, less the time it waited for a processor other programs held.
class StallWatch : public QObject {
public:
    StallWatch();
    // Starts a new measure; the driver's own work before this is not counted.
    void restart();
    std::chrono::milliseconds longest();

private:
    // Milliseconds of this thread's own since the last beat; starts the next when `beat`.
    qint64 sinceBeat(bool beat);

    QTimer m_beat;
    QElapsedTimer m_sinceBeat;
    qint64 m_waitedAtBeat = 0;
    qint64 m_longest = 0;
};

// What must hold after every action of the random listener, and at the end.
class ProgramChecks {
public:
    ProgramChecks(QQuickWindow& window, AppController& controller, std::chrono::milliseconds stallLimit);

    // Called right before an action is performed.
    void beforeAction();
    // What is broken after the action, if anything.
    QStringList afterAction(const RandomListener::Action& action);
    // What is broken in the files the program leaves: the library file, its
    // rows and the vault. The program is still running.
    QStringList atEnd(const QString& dataFolder);

private:
    QString checkCounts();
    QString checkPlaylistCreations();

    QQuickWindow& m_window;
    AppController& m_controller;
    std::chrono::milliseconds m_stallLimit;
    StallWatch m_stalls;
    QSize m_sizeBeforeAction;
    QPointer<QObject> m_createDialogSeenOpen;
    QSet<QString> m_playlistsSeen;
    int m_madeSinceOpening = 0;
    QSet<QString> m_namesTypedSinceOpening;
};

} // namespace velmora::testing
