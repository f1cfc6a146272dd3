#pragma once

#include <QJSValue>
#include <QPointer>
#include <QVariant>
#include <QtQmlIntegration>

#include <exception>
#include <memory>

#include <qcoro/qcorotask.h>

class QJSEngine;

namespace velmora {

// An operation started from QML whose outcome a screen waits for:
//   operation.then(function(result) { … }, function(message) { … })
// The first function receives the result; the second, when the operation
// fails, the failure's text. Either may be left out. The operation runs
// whether or not anyone waits for it.
class PendingOperation {
    Q_GADGET
    QML_ANONYMOUS

public:
    PendingOperation() = default;

    template <typename T>
    static PendingOperation start(QJSEngine* engine, QCoro::Task<T> task) {
        return startWithValue(engine, asValue(std::move(task)));
    }

    Q_INVOKABLE void then(const QJSValue& onResolved, const QJSValue& onRejected = QJSValue()) const;

private:
    struct State;

    static PendingOperation startWithValue(QJSEngine* engine, QCoro::Task<QVariant> task);
    static QCoro::Task<> run(std::shared_ptr<State> state, QCoro::Task<QVariant> task);
    static void settle(const std::shared_ptr<State>& state);

    template <typename T>
    static QCoro::Task<QVariant> asValue(QCoro::Task<T> task) {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            co_return QVariant();
        } else {
            co_return QVariant::fromValue(co_await std::move(task));
        }
    }

    std::shared_ptr<State> m_state;
};

} // namespace velmora

Q_DECLARE_METATYPE(velmora::PendingOperation)
