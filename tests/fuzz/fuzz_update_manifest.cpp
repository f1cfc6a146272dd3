// The version manifest on the update server, as any bytes.
#include "fuzz_support.h"

#include "update/update_manifest.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<AppUpdateInfo> info =
        parseUpdateManifest(fuzz::bytes(data, size), QStringLiteral("https://updates.example"));
    if (info) (void)compareWithAppVersion(info->version);
    return 0;
}
