#pragma once

#include <QString>

#include <optional>

#include "youtube/client/video_service_client.h"
#include "records/track.h"
#include "youtube/youtube_settings.h"

namespace velmora {

// The address of a video's high-quality thumbnail ("/vi/<id>/hqdefault.jpg")
// on an image host, or nothing when the host does not make a web address.
std::optional<QString> thumbnailAddress(const QString& imageHost, const QString& videoId);

// A search result as the player lists it, whichever engine found it: to be
// streamed, not stored. The quality shown is what streaming usually delivers.
Track youtubeResultTrack(const QString& videoId, const QString& title, const QString& artist, int durationSeconds,
                         std::optional<QString> thumbnailUrl);

// A result of the video service client, with its thumbnail on the primary
// image host (the secondary when the primary gives no address).
Track trackFromSearchResult(const VideoSearchResult& result, const YouTubeSettings& settings);

} // namespace velmora
