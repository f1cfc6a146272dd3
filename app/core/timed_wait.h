#pragma once

#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <memory>

#include <qcoro/qcorotask.h>

namespace velmora {

namespace detail {

// Resumes its coroutine once: when the span has passed, or as soon as the
// owner is destroyed, whichever comes first. Its state stays in one place
// while the awaiter itself may be moved before it suspends.
class TimedWaitAwaiter {
public:
    TimedWaitAwaiter(QObject* owner, std::chrono::milliseconds span) : m_state(std::make_unique<State>()) {
        m_state->owner = owner;
        m_state->span = span;
    }

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> waiting) {
        State* state = m_state.get();
        state->waiting = waiting;
        state->timer.setSingleShot(true);
        state->timer.setTimerType(Qt::PreciseTimer);
        state->elapsedConnection = QObject::connect(&state->timer, &QTimer::timeout, [state] {
            state->elapsed = true;
            state->end();
        });
        state->ownerGoneConnection = QObject::connect(state->owner, &QObject::destroyed, [state] { state->end(); });
        state->timer.start(state->span);
    }

    bool await_resume() const noexcept { return m_state->elapsed; }

private:
    struct State {
        QObject* owner = nullptr;
        std::chrono::milliseconds span{};
        QTimer timer;
        QMetaObject::Connection elapsedConnection;
        QMetaObject::Connection ownerGoneConnection;
        std::coroutine_handle<> waiting;
        bool elapsed = false;

        void end() {
            timer.stop();
            QObject::disconnect(elapsedConnection);
            QObject::disconnect(ownerGoneConnection);
            waiting.resume();
        }
    };
    std::unique_ptr<State> m_state;
};

} // namespace detail

// Waits `span` on a precise timer, or less when `owner` is destroyed first: a
// wait that belongs to an object ends with it, rather than staying suspended
// for good with everything its coroutines hold. True when the span passed;
// false when `owner` went first, and then the code after the wait must return
// without touching `owner`.
inline QCoro::Task<bool> timedWait(QObject* owner, std::chrono::milliseconds span) {
    co_return co_await detail::TimedWaitAwaiter(owner, span);
}

} // namespace velmora
