/*
 * Starts the database thread, ends it by queuing the connection's closing behind the jobs already
 * posted, and turns what a job throws into the one error type callers expect.
 */
#include "library/database/database_worker.h"

#include <QAtomicInteger>

namespace velmora {

namespace {

// Qt keys connections by name process-wide; every service needs its own.
QString nextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("velmora_library_%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

DatabaseService::Worker::Worker(QString directory)
    : m_connection(std::move(directory), nextConnectionName()), m_threadContext(new QObject) {
    m_thread.setObjectName(QStringLiteral("velmora-database"));
    // A queued call runs on the thread its receiver lives on, so this move is what brings jobs to
    // the database thread.
    m_threadContext->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_threadContext, &QObject::deleteLater);
    m_thread.start();
}

void DatabaseService::Worker::stop() {
    // A later call, such as the destructor's after close(), must not post to the context object,
    // which is deleted by then.
    if (m_stopped.exchange(true)) return;
    postToThread([this] {
        m_connection.close();
        m_thread.quit();
    });
    m_thread.wait();
}

std::exception_ptr DatabaseService::Worker::asDatabaseError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const DatabaseError&) {
        return error;
    } catch (const std::exception& other) {
        return std::make_exception_ptr(DatabaseError(other.what()));
    } catch (...) {
        return std::make_exception_ptr(DatabaseError("unknown failure in a library statement"));
    }
}

} // namespace velmora
