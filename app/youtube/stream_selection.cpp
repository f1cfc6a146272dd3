/*
 * Picks one stream of a manifest, either to play or to save. Both paths look at muxed MP4 streams
 * first, unless playback asks for audio only, and then share one audio-only fallback that narrows
 * the list to MP4 when it can. If that last list is empty too, StreamUnavailableError is thrown.
 * Results are returned by value, so they outlive the manifest they came from.
 */
#include "youtube/stream_selection.h"

#include <algorithm>

namespace velmora {

namespace {

bool isMp4(const MediaStream& stream) {
    return stream.container.compare(QLatin1String("mp4"), Qt::CaseInsensitive) == 0;
}

QList<MediaStream> mp4Only(const QList<MediaStream>& streams) {
    QList<MediaStream> kept;
    std::copy_if(streams.begin(), streams.end(), std::back_inserter(kept), isMp4);
    return kept;
}

// The pointer leads into `streams`, so it is valid only while that list lives unchanged; the
// callers copy the stream out before their local list goes away.
const MediaStream* firstWithTag(const QList<MediaStream>& streams, int tag) {
    const auto found =
        std::find_if(streams.begin(), streams.end(), [tag](const MediaStream& s) { return s.formatTag == tag; });
    return found == streams.end() ? nullptr : &*found;
}

// The best of a non-empty list of audio-only streams.
MediaStream bestOfAudio(const QList<MediaStream>& audio) {
    const QList<MediaStream> mp4 = mp4Only(audio);
    return highestBitrate(mp4.isEmpty() ? audio : mp4);
}

} // namespace

MediaStream playbackStream(const StreamManifest& manifest, bool audioOnly) {
    if (!audioOnly) {
        const QList<MediaStream> muxed = mp4Only(manifest.muxed);
        if (!muxed.isEmpty()) {
            // The order here is the preference, not the order of the manifest: the whole list is
            // searched for 22 before 18 is tried, so a 22 listed last still wins.
            for (const int tag : {22, 18}) {
                if (const MediaStream* tagged = firstWithTag(muxed, tag)) return *tagged;
            }
            return highestBitrate(muxed);
        }
    }
    return bestAudioStream(manifest);
}

MediaStream bestAudioStream(const StreamManifest& manifest) {
    if (manifest.audioOnly.isEmpty())
        throw StreamUnavailableError("No se encontraron streams de audio para este video.");
    return bestOfAudio(manifest.audioOnly);
}

MediaStream bestDownloadStream(const StreamManifest& manifest) {
    const QList<MediaStream> muxed = mp4Only(manifest.muxed);
    if (!muxed.isEmpty()) {
        const MediaStream* tagged = firstWithTag(muxed, 18);
        return tagged ? *tagged : muxed.first();
    }
    if (manifest.audioOnly.isEmpty())
        throw StreamUnavailableError("No se encontraron streams válidos para descargar este video.");
    return bestOfAudio(manifest.audioOnly);
}

} // namespace velmora
