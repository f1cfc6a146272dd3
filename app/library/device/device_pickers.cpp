#include "library/device/device_pickers.h"

#include <QGuiApplication>
#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QQuickWindow>
#include <QUrl>

#include <stdexcept>

#include <qcoro/qcorosignal.h>

namespace velmora {

namespace {

// The dialogs tell their outcome through this object: Qt Quick Dialogs has no
// public C++ type whose signals could be awaited directly.
class DialogReply : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void settle(bool accepted) { Q_EMIT settled(accepted); }
Q_SIGNALS:
    void settled(bool accepted);
};

const QByteArray kFilesDialog = QByteArrayLiteral(R"(
import QtQuick
import QtQuick.Dialogs
FileDialog {
    required property QtObject reply
    fileMode: FileDialog.OpenFiles
    onAccepted: reply.settle(true)
    onRejected: reply.settle(false)
    Component.onCompleted: open()
}
)");

const QByteArray kFolderDialog = QByteArrayLiteral(R"(
import QtQuick
import QtQuick.Dialogs
FolderDialog {
    required property QtObject reply
    onAccepted: reply.settle(true)
    onRejected: reply.settle(false)
    Component.onCompleted: open()
}
)");

// Dialog objects are removed once their own signal handlers have returned.
struct LaterDeleter {
    void operator()(QObject* object) const { object->deleteLater(); }
};

QQuickWindow* programWindow() {
    if (auto* focused = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow())) return focused;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (quick && quick->isVisible()) return quick;
    }
    return nullptr;
}

QQmlEngine* engineOf(QQuickWindow* window) {
    if (!window) return nullptr;
    if (auto* view = qobject_cast<QQuickView*>(window)) return view->engine();
    return qmlEngine(window);
}

} // namespace

QuickDevicePickers::QuickDevicePickers() = default;
QuickDevicePickers::~QuickDevicePickers() = default;

QQmlEngine& QuickDevicePickers::engine() {
    if (QQmlEngine* borrowed = engineOf(programWindow())) return *borrowed;
    if (!m_ownEngine) m_ownEngine = std::make_unique<QQmlEngine>();
    return *m_ownEngine;
}

QCoro::Task<std::optional<QVariant>> QuickDevicePickers::runDialog(QByteArray qml, QVariantMap properties,
                                                                   QByteArray resultProperty) {
    QQmlComponent component(&engine());
    component.setData(qml, QUrl());
    if (component.isError()) throw std::runtime_error(component.errorString().toStdString());

    DialogReply reply;
    properties.insert(QStringLiteral("reply"), QVariant::fromValue<QObject*>(&reply));
    if (QQuickWindow* window = programWindow())
        properties.insert(QStringLiteral("parentWindow"), QVariant::fromValue<QWindow*>(window));
    const std::unique_ptr<QObject, LaterDeleter> dialog(component.createWithInitialProperties(properties));
    if (!dialog) throw std::runtime_error(component.errorString().toStdString());
    // Without a window to show it in, or without its QML parts installed, the
    // dialog stays closed and would never answer.
    if (!dialog->property("visible").toBool()) throw std::runtime_error("The system dialog could not be shown");

    // The answer comes from the user through the event loop, never while the
    // dialog is being opened, so listening only now misses nothing.
    QCoro::Task<bool> answer = qCoro(&reply, &DialogReply::settled);
    const bool accepted = co_await answer;
    if (!accepted) co_return std::nullopt;
    co_return dialog->property(resultProperty.constData());
}

QCoro::Task<QStringList> QuickDevicePickers::pickFiles(QString title, QString filterLabel, QStringList extensions) {
    QStringList patterns;
    for (const QString& extension : extensions) patterns.append(QStringLiteral("*.") + extension);
    const QString filter = QStringLiteral("%1 (%2)").arg(filterLabel, patterns.join(QLatin1Char(' ')));
    const QVariantMap properties{
        {QStringLiteral("title"), title},
        {QStringLiteral("nameFilters"), QStringList{filter}},
    };
    QCoro::Task<std::optional<QVariant>> running = runDialog(kFilesDialog, properties, "selectedFiles");
    const std::optional<QVariant> chosen = co_await running;
    QStringList paths;
    if (!chosen) co_return paths;
    // Only files on this computer can be indexed; anything else is left out.
    for (const QUrl& url : chosen->value<QList<QUrl>>()) {
        if (url.isLocalFile()) paths.append(url.toLocalFile());
    }
    co_return paths;
}

QCoro::Task<QString> QuickDevicePickers::pickFolder(QString title) {
    const QVariantMap properties{{QStringLiteral("title"), title}};
    QCoro::Task<std::optional<QVariant>> running = runDialog(kFolderDialog, properties, "selectedFolder");
    const std::optional<QVariant> chosen = co_await running;
    if (!chosen) co_return QString();
    co_return chosen->toUrl().toLocalFile();
}

} // namespace velmora

#include "device_pickers.moc"
