/*
 * Builds the update settings from the built-in defaults, replacing each one whose environment
 * variable still holds text after trimming.
 */
#include "update/update_settings.h"

namespace velmora {

UpdateSettings UpdateSettings::fromEnvironment() {
    UpdateSettings settings;
    // Request paths are appended with their own leading slash, so "host//" has to become "host"
    // first.
    QString server = qEnvironmentVariable("VELMORA_UPDATE_URL").trimmed();
    while (server.endsWith(QLatin1Char('/'))) server.chop(1);
    if (!server.isEmpty()) settings.serverUrl = server;
    const QByteArray key = qgetenv("VELMORA_UPDATE_PUBLIC_KEY").trimmed();
    if (!key.isEmpty()) settings.publisher.publicKeyBase64 = key;
    const QString signer = qEnvironmentVariable("VELMORA_UPDATE_PUBLISHER").trimmed();
    if (!signer.isEmpty()) settings.publisher.signerName = signer;
    return settings;
}

} // namespace velmora
