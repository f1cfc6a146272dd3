// Lengths as the video service writes them ("4:05", "1:02:03", "LIVE").
#include "fuzz_support.h"

#include "records/duration_text.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::require(parseDurationText(fuzz::text(data, size)) >= 0, "a length is never negative");
    return 0;
}
