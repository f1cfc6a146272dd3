#pragma once

#include <exception>

#include <qcoro/qcorotask.h>

namespace velmora {

// One line on the error stream (category "velmora.tasks") for a failure that
// nobody awaited; `reason` may be null when the failure carried no text.
void reportUnawaitedFailure(const char* what, const char* reason);

// Lets an operation run on without anyone waiting for it. A failure that
// nobody awaits would vanish silently, so it is reported the way uncaught
// asynchronous errors are: one line on the standard error.
inline QCoro::Task<> detach(QCoro::Task<> task, const char* what) {
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        reportUnawaitedFailure(what, error.what());
    } catch (...) {
        reportUnawaitedFailure(what, nullptr);
    }
}

} // namespace velmora
