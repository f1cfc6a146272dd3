#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QObject>
#include <QVariantMap>

#include "desktop/mpris_service.h"
#include "support/event_loop.h"

namespace velmora::testing {

// A media-control client on a connection of its own, as a desktop widget
// would be. The service lives in the same thread, so every call is sent
// asynchronously and the event loop runs until the answer is in.
class MprisClient : public QObject {
    Q_OBJECT
public:
    static inline const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
    static inline const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

    MprisClient()
        : m_name(QStringLiteral("media-control client %1").arg(++s_clients)),
          m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_name)) {
        m_bus.connect(desktop::kMprisBusName, desktop::kMprisObjectPath,
                      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), this,
                      SLOT(recordPropertiesChanged(QString, QVariantMap, QStringList)));
        m_bus.connect(desktop::kMprisBusName, desktop::kMprisObjectPath, kPlayer, QStringLiteral("Seeked"), this,
                      SLOT(recordSeeked(qlonglong)));
    }
    ~MprisClient() override { QDBusConnection::disconnectFromBus(m_name); }

    bool isConnected() const { return m_bus.isConnected(); }

    // The answer to one method call (an error message when it failed).
    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(desktop::kMprisBusName, desktop::kMprisObjectPath, interface, method);
        message.setArguments(arguments);
        QDBusPendingCall pending = m_bus.asyncCall(message);
        spinUntil([&] { return pending.isFinished(); });
        return pending.reply();
    }

    QVariant property(const QString& interface, const QString& name) {
        const QDBusMessage reply =
            call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name});
        if (reply.type() != QDBusMessage::ReplyMessage) return {};
        return plain(reply.arguments().value(0).value<QDBusVariant>().variant());
    }

    QVariantMap metadata() { return property(kPlayer, QStringLiteral("Metadata")).toMap(); }
    QString status() { return property(kPlayer, QStringLiteral("PlaybackStatus")).toString(); }

    QDBusMessage set(const QString& name, const QVariant& value) {
        return call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                    {kPlayer, name, QVariant::fromValue(QDBusVariant(value))});
    }

    // The player's properties in each PropertiesChanged heard so far.
    QList<QVariantMap> changes;
    QList<qlonglong> seeks;

private Q_SLOTS:
    void recordPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&) {
        if (interface != kPlayer) return;
        QVariantMap values;
        for (auto it = changed.cbegin(); it != changed.cend(); ++it) values.insert(it.key(), plain(it.value()));
        changes << values;
    }
    void recordSeeked(qlonglong position) { seeks << position; }

private:
    // Maps arrive still marshalled; everything else is a plain value already.
    static QVariant plain(const QVariant& value) {
        if (value.userType() != qMetaTypeId<QDBusArgument>()) return value;
        const auto argument = value.value<QDBusArgument>();
        if (argument.currentType() != QDBusArgument::MapType) return value;
        QVariantMap map = qdbus_cast<QVariantMap>(argument);
        for (auto it = map.begin(); it != map.end(); ++it) it.value() = plain(it.value());
        return map;
    }

    static inline int s_clients = 0;
    QString m_name;
    QDBusConnection m_bus;
};

} // namespace velmora::testing
