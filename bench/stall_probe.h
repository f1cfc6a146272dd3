#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <ctime>

// The longest time the calling thread's event loop went without running a
// 1 ms timer, and how much of that time the thread itself spent working.
// A long stall with little work means the thread waited for a processor
// (another program, or the program's own worker threads, held both cores);
// a long stall full of work is the program's own fault. Linux only, like the
// benchmarks that use it.
class StallProbe {
public:
    struct Stall {
        double longestMs = 0;
        double busyMs = 0; // the thread's own processor time within that stall
    };

    StallProbe() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }

    void start() {
        m_longest = {};
        m_sinceTick.start();
        m_busyAtTick = threadBusyNs();
        m_timer.start();
    }

    Stall stop() {
        tick();
        m_timer.stop();
        return m_longest;
    }

private:
    static qint64 threadBusyNs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }

    void tick() {
        const qint64 busy = threadBusyNs();
        const double sinceMs = double(m_sinceTick.nsecsElapsed()) / 1e6;
        if (sinceMs > m_longest.longestMs) m_longest = {sinceMs, double(busy - m_busyAtTick) / 1e6};
        m_sinceTick.restart();
        m_busyAtTick = busy;
    }

    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_busyAtTick = 0;
    Stall m_longest;
};
