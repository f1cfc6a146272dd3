// The web search answer walked for video results, as any bytes.
#include "fuzz_support.h"

#include "youtube/innertube_search.h"

#include <stdexcept>

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        for (const Track& track : readInnertubeResults(fuzz::bytes(data, size), QStringLiteral("https://i.ytimg.com")))
            fuzz::require(track.durationSeconds() >= 0, "no negative length");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
