#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QString>

#include "records/track.h"

namespace velmora {

// The service's own web search interface, used when the client program fails.

// The POST to "<webHost>/youtubei/v1/search?prettyPrint=false" with the
// headers of the service's web page.
QNetworkRequest innertubeSearchRequest(const QString& webHost);

// Compact JSON, members in the order the interface expects:
// {"context":{"client":{"clientName":"WEB","clientVersion":…,"hl":"es","gl":"US"}},"query":…}
QByteArray innertubeSearchBody(const QString& query);

// The video results of an answer, in order. Anything but videos (channels,
// playlists, shelves, ads) is skipped, and so is an answer of another shape;
// throws std::runtime_error only when the body is not JSON or a list of text
// runs is something else. Results without a thumbnail list get the default one
// on `imageHost`.
QList<Track> readInnertubeResults(const QByteArray& body, const QString& imageHost);

} // namespace velmora
