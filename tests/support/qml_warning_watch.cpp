/*
 * Copies QML warnings into a shared list as they pass through Qt's message handling, then forwards
 * every message to the handler that was there before. begin() hooks in once, and take() empties
 * the list but leaves the hook in place. One lock guards the list and the flag, since Qt calls the
 * handler on whichever thread logs.
 */
#include "support/qml_warning_watch.h"

#include <QMutex>
#include <QRegularExpression>

#include <utility>

namespace velmora::testing::QmlWarningWatch {

namespace {

QMutex watchLock;
QStringList collected;
bool collecting = false;
QtMessageHandler previousHandler = nullptr;

void collectQmlWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && isQmlWarning(message, context.file)) {
        // The lock ends with this block, so the previous handler runs without it.
        QMutexLocker locker(&watchLock);
        collected.append(message);
    }
    if (previousHandler) previousHandler(type, context, message);
}

} // namespace

void begin() {
    QMutexLocker locker(&watchLock);
    // Installing twice would make collectQmlWarnings its own previous handler, and a message would
    // then recurse without end.
    if (std::exchange(collecting, true)) return;
    previousHandler = qInstallMessageHandler(collectQmlWarnings);
}

QStringList take() {
    QMutexLocker locker(&watchLock);
    return std::exchange(collected, {});
}

bool isQmlWarning(const QString& message, const char* sourceFile) {
    // The engine names the place in the message ("qrc:/…/Page.qml:12:5: …");
    // console.warn() names it in the message's context instead.
    static const QRegularExpression fromQml(
        QStringLiteral(R"(\.(qml|m?js):\d+|TypeError|ReferenceError|Binding loop|Cannot read property|QQmlComponent)"));
    const QString file = QString::fromUtf8(sourceFile ? sourceFile : "");
    return file.endsWith(QStringLiteral(".qml")) || file.endsWith(QStringLiteral(".js")) ||
           fromQml.match(message).hasMatch();
}

} // namespace velmora::testing::QmlWarningWatch
