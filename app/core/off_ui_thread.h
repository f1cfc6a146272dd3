#pragma once

#include <QFuture>
#include <QtConcurrent>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

namespace velmora {

// Runs blocking work (file-system walks, copies, measuring) on a pool thread
// and resumes the caller on its own thread with the result. An exception of
// the work is thrown again at the caller, where it can be handled; QtConcurrent
// alone would turn it into QUnhandledException.
template <typename Work>
QCoro::Task<std::invoke_result_t<Work&>> runOffUiThread(Work work) {
    using Result = std::invoke_result_t<Work&>;
    struct Outcome {
        std::optional<Result> value;
        std::exception_ptr error;
    };
    QFuture<Outcome> running = QtConcurrent::run([work = std::move(work)]() mutable {
        Outcome outcome;
        try {
            outcome.value.emplace(work());
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    });
    Outcome outcome = co_await running;
    if (outcome.error) std::rethrow_exception(outcome.error);
    co_return std::move(*outcome.value);
}

} // namespace velmora
