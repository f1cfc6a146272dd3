/*
 * Lets an address through only if it parses strictly, has a host and uses http or https.
 */
#include "core/web_address.h"

#include <QUrl>

namespace velmora {

bool isWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace velmora
