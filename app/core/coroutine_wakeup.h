#pragma once

#include <QMetaObject>
#include <QObject>

#include <coroutine>
#include <utility>

namespace velmora {

// Lets one coroutine wait until something it watches has changed, whatever
// the number of signals that say so: connect them all to wake(). The coroutine
// resumes once, from the event loop (never inside the emitting signal), and
// then looks again at what changed. Wake-ups while nobody waits are dropped,
// so check the state before waiting. Destroying the object drops a pending
// resumption, so it must outlive any coroutine waiting on it.
class CoroutineWakeup final : public QObject {
public:
    using QObject::QObject;

    void wake() {
        if (!m_waiting || m_resumePosted) return;
        m_resumePosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_resumePosted = false;
                if (const std::coroutine_handle<> waiting = std::exchange(m_waiting, {})) waiting.resume();
            },
            Qt::QueuedConnection);
    }

    auto operator co_await() {
        struct Awaiter {
            CoroutineWakeup& wakeup;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> waiting) noexcept { wakeup.m_waiting = waiting; }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

private:
    std::coroutine_handle<> m_waiting;
    bool m_resumePosted = false;
};

} // namespace velmora
