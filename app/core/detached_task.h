#pragma once

#include <QDebug>
#include <exception>

#include <qcoro/qcorotask.h>

namespace velmora {

// Lets an operation run on without anyone waiting for it. A failure that
// nobody awaits would vanish silently, so it is reported the way uncaught
// asynchronous errors are: one line on the standard error.
inline QCoro::Task<> detach(QCoro::Task<> task, const char* what) {
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        qWarning().noquote() << "Uncaught asynchronous error in" << what << ":" << error.what();
    } catch (...) {
        qWarning().noquote() << "Uncaught asynchronous error in" << what;
    }
}

} // namespace velmora
