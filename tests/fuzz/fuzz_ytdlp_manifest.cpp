// What yt-dlp prints for a video's streams, as any bytes.
#include "fuzz_support.h"

#include "youtube/client/ytdlp_json.h"

using namespace velmora;

// Reads a manifest from the raw bytes and checks the scheme of each muxed and audio-only stream; a
// VideoServiceError is an accepted refusal, other exceptions escape.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const StreamManifest manifest = readYtDlpManifest(fuzz::bytes(data, size));
        for (const QList<MediaStream>* streams : {&manifest.muxed, &manifest.audioOnly}) {
            for (const MediaStream& stream : *streams) {
                const QString scheme = stream.url.scheme();
                fuzz::require(scheme == QLatin1String("http") || scheme == QLatin1String("https"),
                              "streams are plain http(s)");
            }
            // Called only with at least one stream; the result is dropped, so this finds crashes,
            // not a wrong choice.
            if (!streams->isEmpty()) (void)highestBitrate(*streams);
        }
    } catch (const VideoServiceError&) {
    }
    return 0;
}
