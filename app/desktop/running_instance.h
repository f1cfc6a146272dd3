#pragma once

#include <QDBusConnection>
#include <QList>
#include <QUrl>

namespace velmora::desktop {

// When the program already runs (it owns the media-control name on the
// session bus), hands it these addresses in order, as one queue that starts
// with the first, raises its window and returns true: this start has nothing
// more to do. False without a session bus or a running program.
bool handOverToRunningInstance(const QList<QUrl>& addresses, QDBusConnection bus = QDBusConnection::sessionBus());

} // namespace velmora::desktop
