/*
 * Chooses one stream out of a list in two passes: the first learns whether the default audio track
 * is there at all, the second keeps the best bitrate.
 */
#include "youtube/client/video_service_client.h"

#include <algorithm>

namespace velmora {

const MediaStream& highestBitrate(const QList<MediaStream>& streams) {
    const bool anyOnDefaultTrack = std::any_of(streams.begin(), streams.end(),
                                               [](const MediaStream& stream) { return stream.onDefaultAudioTrack; });
    const MediaStream* best = nullptr;
    for (const MediaStream& stream : streams) {
        if (anyOnDefaultTrack && !stream.onDefaultAudioTrack) continue;
        if (!best || stream.bitsPerSecond > best->bitsPerSecond) best = &stream;
    }
    // Refers into `streams`, so it is valid only as long as that list is.
    return *best;
}

} // namespace velmora
