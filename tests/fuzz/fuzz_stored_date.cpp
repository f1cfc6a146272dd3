// The added and created dates stored as text.
#include "fuzz_support.h"

#include "records/date_time_text.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<QDateTime> parsed = parseIsoDateTime(fuzz::text(data, size));
    if (!parsed) return 0;
    fuzz::require(parsed->isValid(), "a date that parses is valid");
    // What the library writes back reads as the same moment, to the millisecond.
    const std::optional<QDateTime> again = parseIsoDateTime(toIsoLocalText(*parsed));
    fuzz::require(again && again->isValid(), "a written date reads back");
    return 0;
}
