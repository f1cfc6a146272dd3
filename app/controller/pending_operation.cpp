/*
 * Runs a coroutine started from QML and hands its outcome to one of two JavaScript functions. The
 * coroutine and the copies of the operation share one State, so outcome and functions may arrive
 * in either order: run() calls settle() at the end, and then() calls it when that end has already
 * passed.
 */
#include "controller/pending_operation.h"

#include <QJSEngine>

#include "core/detached_task.h"

namespace velmora {

struct PendingOperation::State {
    QPointer<QJSEngine> engine;
    bool finished = false;
    bool succeeded = false;
    QVariant result;
    QString failure;
    QJSValue onResolved;
    QJSValue onRejected;
};

PendingOperation PendingOperation::startWithValue(QJSEngine* engine, QCoro::Task<QVariant> task) {
    PendingOperation operation;
    operation.m_state = std::make_shared<State>();
    operation.m_state->engine = engine;
    detach(run(operation.m_state, std::move(task)), "operation started from the window");
    return operation;
}

// The state is taken by value, so the coroutine frame keeps it alive after the caller's copies are
// gone.
QCoro::Task<> PendingOperation::run(std::shared_ptr<State> state, QCoro::Task<QVariant> task) {
    try {
        state->result = co_await std::move(task);
        state->succeeded = true;
    } catch (const std::exception& error) {
        state->failure = QString::fromUtf8(error.what());
    } catch (...) {
        state->failure = QStringLiteral("Error desconocido");
    }
    // Set before settle(), so a then() called from inside a handler settles at once instead of
    // waiting for an end that has passed.
    state->finished = true;
    settle(state);
}

void PendingOperation::then(const QJSValue& onResolved, const QJSValue& onRejected) const {
    // A default-constructed operation has no state and calls neither function.
    if (!m_state) return;
    m_state->onResolved = onResolved;
    m_state->onRejected = onRejected;
    if (m_state->finished) settle(m_state);
}

void PendingOperation::settle(const std::shared_ptr<State>& state) {
    if (!state->engine) return;
    // Each function runs once at most, even if then() is called again later.
    QJSValue handler = state->succeeded ? state->onResolved : state->onRejected;
    state->onResolved = QJSValue();
    state->onRejected = QJSValue();
    if (!handler.isCallable()) return;
    const QJSValue argument = state->succeeded ? state->engine->toScriptValue(state->result) : QJSValue(state->failure);
    handler.call({argument});
}

} // namespace velmora
