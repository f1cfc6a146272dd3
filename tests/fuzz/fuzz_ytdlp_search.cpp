// What yt-dlp prints for a search, as any bytes.
#include "fuzz_support.h"

#include "youtube/client/ytdlp_json.h"

using namespace velmora;

// Reads search results from the raw bytes and checks each one; input refused with a
// VideoServiceError passes too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        for (const VideoSearchResult& result : readYtDlpSearch(fuzz::bytes(data, size))) {
            fuzz::require(!result.videoId.isEmpty(), "every result has an id");
            // A result without a length passes, as does a length of 0; -1 aborts.
            fuzz::require(!result.durationSeconds || *result.durationSeconds >= 0, "no negative length");
        }
    } catch (const VideoServiceError&) {
    }
    return 0;
}
