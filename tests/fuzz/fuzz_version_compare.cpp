// Version texts as published, compared with this build's.
#include "fuzz_support.h"

#include "update/app_version.h"
#include "update/update_manifest.h"

using namespace velmora;

// Decodes the input as UTF-8 and aborts unless comparing it gives -1, 0 or 1, and exactly 0 when
// the text equals kAppVersion.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString version = fuzz::text(data, size);
    const int order = compareWithAppVersion(version);
    fuzz::require(order >= -1 && order <= 1, "an order is -1, 0 or 1");
    if (version == kAppVersion) fuzz::require(order == 0, "this build equals itself");
    return 0;
}
