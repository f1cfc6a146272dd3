#pragma once

#include <exception>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

namespace velmora::testing {

namespace detail {

template <typename T>
QCoro::Task<std::optional<T>> outcomeOf(QCoro::Task<T> task, std::exception_ptr* error) {
    try {
        T value = co_await std::move(task);
        co_return value;
    } catch (...) {
        *error = std::current_exception();
    }
    co_return std::nullopt;
}

// A task cannot carry a bare exception_ptr as its value.
struct Failure {
    std::exception_ptr error;
};

inline QCoro::Task<Failure> outcomeOf(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        Failure failure{std::current_exception()};
        co_return failure;
    }
    co_return Failure();
}

} // namespace detail

// Like QCoro::waitFor, but a task that fails throws its error here; with
// QCoro::waitFor alone the error is lost and the wait never ends.
template <typename T>
T waitForOutcome(QCoro::Task<T> task) {
    std::exception_ptr error;
    std::optional<T> value = QCoro::waitFor(detail::outcomeOf(std::move(task), &error));
    if (error) std::rethrow_exception(error);
    return std::move(*value);
}

inline void waitForOutcome(QCoro::Task<> task) {
    const detail::Failure failure = QCoro::waitFor(detail::outcomeOf(std::move(task)));
    if (failure.error) std::rethrow_exception(failure.error);
}

} // namespace velmora::testing
