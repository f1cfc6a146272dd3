/*
 * Lays the environment over the defaults built into the struct: each value is trimmed first, and a
 * blank one leaves its field alone. Hosts also lose their trailing slashes, while the program name
 * is kept as typed.
 */
#include "youtube/youtube_settings.h"

#include <QStringList>

namespace velmora {

namespace {

QString hostWithoutTrailingSlash(QString host) {
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return host;
}

} // namespace

YouTubeSettings YouTubeSettings::fromEnvironment() {
    YouTubeSettings settings;
    const QString webHost = qEnvironmentVariable("VELMORA_YOUTUBE_URL").trimmed();
    if (!webHost.isEmpty()) settings.webHost = hostWithoutTrailingSlash(webHost);
    // An index past the end of the list gives an empty string, so "a" replaces only the primary
    // host and ",b" only the secondary.
    const QStringList imageHosts = qEnvironmentVariable("VELMORA_YOUTUBE_IMAGE_URLS").split(QLatin1Char(','));
    if (!imageHosts.value(0).trimmed().isEmpty())
        settings.primaryImageHost = hostWithoutTrailingSlash(imageHosts.value(0).trimmed());
    if (!imageHosts.value(1).trimmed().isEmpty())
        settings.secondaryImageHost = hostWithoutTrailingSlash(imageHosts.value(1).trimmed());
    const QString program = qEnvironmentVariable("VELMORA_YTDLP").trimmed();
    if (!program.isEmpty()) settings.ytDlpProgram = program;
    return settings;
}

} // namespace velmora
