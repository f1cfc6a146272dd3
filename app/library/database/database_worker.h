#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThread>

#include <atomic>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "library/database/database_connection.h"
#include "library/database/database_service.h"

namespace velmora {

// Owns the database thread and the connection that lives on it. Jobs run on
// that thread one after another in the order they were posted; each one's
// outcome (value or DatabaseError) arrives through the returned future.
class DatabaseService::Worker {
public:
    explicit Worker(QString directory);
    // Lets the jobs already posted finish, then closes the connection on its
    // own thread and stops the thread. Jobs posted after that fail at once.
    void stop();
    ~Worker() { stop(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    QString filePath() const { return m_connection.filePath(); }

    // Job: T(DatabaseConnection&). The future finishes on the database thread;
    // awaiting it resumes the awaiting coroutine on its own thread.
    template <typename T, typename Job>
    QFuture<T> post(Job job) {
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        if (m_stopped) {
            promise->setException(std::make_exception_ptr(DatabaseError("the library is closed")));
            promise->finish();
            return future;
        }
        postToThread([this, promise, job = std::move(job)]() mutable {
            try {
                if constexpr (std::is_void_v<T>)
                    job(m_connection);
                else
                    promise->addResult(job(m_connection));
            } catch (...) {
                promise->setException(asDatabaseError(std::current_exception()));
            }
            promise->finish();
        });
        return future;
    }

private:
    template <typename Function>
    void postToThread(Function function) {
        QMetaObject::invokeMethod(m_threadContext, std::move(function), Qt::QueuedConnection);
    }

    // Callers are promised DatabaseError only; a record that cannot be read
    // back, or any other failure inside a job, is passed on as one.
    static std::exception_ptr asDatabaseError(std::exception_ptr error);

    DatabaseConnection m_connection; // used on m_thread only
    QThread m_thread;
    QObject* m_threadContext; // lives on m_thread, deleted when it finishes
    std::atomic_bool m_stopped = false;
};

} // namespace velmora
