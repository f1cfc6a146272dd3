#pragma once

#include <QByteArray>
#include <QList>

#include "youtube/client/video_service_client.h"

namespace velmora {

// Readers of what yt-dlp prints with -J. Both throw VideoServiceError when the
// text is not the JSON object they expect; entries that make no sense on their
// own (no id, no address, an unknown codec) are left out instead.

// The entries of `--flat-playlist -J "ytsearchN:…"`.
QList<VideoSearchResult> readYtDlpSearch(const QByteArray& output);

// The formats of `-J <watch address>`: muxed and audio-only streams fetched
// over plain http(s); video-only, segmented (HLS, DASH manifests) and
// storyboard formats are of no use to the player and are dropped. Fails when
// the video lists no formats at all.
StreamManifest readYtDlpManifest(const QByteArray& output);

} // namespace velmora
