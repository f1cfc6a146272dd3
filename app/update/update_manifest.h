#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "update/app_update_info.h"

namespace velmora {

// 1 when `version` is newer than this build's version, -1 when older, 0 when
// equal. Dotted pieces are compared as decimal numbers from the left (a piece
// that is not a number counts as 0); when all compared pieces agree, the
// version with more pieces is the newer one.
int compareWithAppVersion(const QString& version);

// Reads the version manifest published on the update server at `serverUrl`.
// None when the body is not a JSON object or its "download_urls" is not an
// object; missing keys take their defaults. The build number decides first,
// the version text only between equal builds.
std::optional<AppUpdateInfo> parseUpdateManifest(const QByteArray& body, const QString& serverUrl);

} // namespace velmora
