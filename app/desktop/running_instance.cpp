#include "desktop/running_instance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTextStream>

#include "desktop/mpris_service.h"

namespace velmora::desktop {
namespace {

// The running program answers at once; this only bounds a program that hangs.
constexpr int kCallLimitMs = 5000;

QDBusMessage call(const QString& interface, const QString& method) {
    return QDBusMessage::createMethodCall(kMprisBusName, kMprisObjectPath, interface, method);
}

} // namespace

bool handOverToRunningInstance(const QList<QUrl>& addresses, QDBusConnection bus) {
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(kMprisBusName).value()) return false;
    QTextStream err(stderr);
    // One connection sends them all, which is how the running program knows they belong together.
    for (const QUrl& address : addresses) {
        QDBusMessage open = call(QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("OpenUri"));
        open << address.toString(QUrl::FullyEncoded);
        const QDBusMessage reply = bus.call(open, QDBus::Block, kCallLimitMs);
        if (reply.type() == QDBusMessage::ErrorMessage) err << "velmora: " << reply.errorMessage() << Qt::endl;
    }
    bus.call(call(QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Raise")), QDBus::Block, kCallLimitMs);
    return true;
}

} // namespace velmora::desktop
