/*
 * Races a coroutine task against a time limit. withTimeout starts settle, which runs the task and
 * records its result or exception in a RaceState, then waits for the settled signal or the limit.
 * Both coroutines share the state through a shared_ptr, so a task that ends after the time-out
 * still has somewhere to write.
 */
#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

namespace velmora {

class TimeoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

class RaceNotifier : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void settled();
};

template <typename T>
struct RaceState {
    RaceNotifier notifier;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
    bool done = false;
};

template <typename T>
QCoro::Task<> settle(QCoro::Task<T> task, std::shared_ptr<RaceState<T>> state) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            state->value = co_await std::move(task);
        }
    } catch (...) {
        state->error = std::current_exception();
    }
    state->done = true;
    Q_EMIT state->notifier.settled();
}

} // namespace detail

// Waits for a task at most `limit`. On time-out only the waiting stops: the
// work itself runs on, and its eventual result or failure is dropped.
template <typename T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, std::chrono::milliseconds limit, QString what) {
    auto state = std::make_shared<detail::RaceState<T>>();
    detail::settle(std::move(task), state);
    // A task that finished without suspending has already emitted settled; waiting for the signal
    // now would last the whole limit.
    if (!state->done) co_await qCoro(&state->notifier, &detail::RaceNotifier::settled, limit);
    // The flag decides, not the outcome of the wait.
    if (!state->done) throw TimeoutError(what.toStdString() + " timed out");
    if (state->error) std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>) co_return std::move(*state->value);
}

} // namespace velmora
