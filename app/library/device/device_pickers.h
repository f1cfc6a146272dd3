#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QQmlEngine;

namespace velmora {

// The system's "open files" and "choose folder" dialogs. Behind an interface
// so that tests can answer them without a person at the screen.
class DevicePickers {
public:
    virtual ~DevicePickers() = default;

    // Local paths of the existing files chosen, in the dialog's order; empty
    // when cancelled. The filter reads "<filterLabel> (*.ext1 *.ext2 …)".
    virtual QCoro::Task<QStringList> pickFiles(QString title, QString filterLabel, QStringList extensions) = 0;
    // The local path of the folder chosen; empty when cancelled.
    virtual QCoro::Task<QString> pickFolder(QString title) = 0;
};

// The dialogs of Qt Quick Dialogs: the platform's own where it has them, Qt
// Quick's otherwise, shown over the program's window.
class QuickDevicePickers final : public DevicePickers {
public:
    QuickDevicePickers();
    ~QuickDevicePickers() override;

    QCoro::Task<QStringList> pickFiles(QString title, QString filterLabel, QStringList extensions) override;
    QCoro::Task<QString> pickFolder(QString title) override;

private:
    // Shows one dialog and waits for the user; gives the value of
    // `resultProperty` when accepted, nothing when cancelled.
    QCoro::Task<std::optional<QVariant>> runDialog(QByteArray qml, QVariantMap properties, QByteArray resultProperty);
    QQmlEngine& engine();

    // Only used when the program has no QML window of its own to borrow from.
    std::unique_ptr<QQmlEngine> m_ownEngine;
};

} // namespace velmora
