/*
 * Sets TZ on Linux when the zone file exists.
 */
#include "platform/local_time_zone.h"

#include <QFileInfo>
#include <QtGlobal>

namespace velmora::platform {

void pinLocalTimeZone() {
#if defined(Q_OS_LINUX)
    const char* systemZone = "/etc/localtime";
    // The leading colon has the C library take the value as a file name.
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QString::fromLatin1(systemZone)))
        qputenv("TZ", QByteArray(":") + systemZone);
#endif
}

} // namespace velmora::platform
