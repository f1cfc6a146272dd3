/*
 * Splits the build's space-separated VELMORA_MEDIA_MIME_TYPES into a list and names the address
 * schemes.
 */
#include "desktop/media_types.h"

namespace velmora::desktop {

QStringList supportedMimeTypes() {
    return QStringLiteral(VELMORA_MEDIA_MIME_TYPES).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QStringList supportedUriSchemes() { return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")}; }

} // namespace velmora::desktop
