// The JSON list of track ids a playlist row keeps, as any text.
#include "fuzz_support.h"

#include "records/playlist_model.h"
#include "records/record_format_error.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Only these two columns are filled, so the input reaches nothing but the id list.
    const RecordRow row{{QStringLiteral("id"), QStringLiteral("p1")},
                        {QStringLiteral("track_ids_json"), fuzz::text(data, size)}};
    try {
        const PlaylistModel playlist = PlaylistModel::fromMap(row);
        const PlaylistModel again = PlaylistModel::fromMap(playlist.toMap());
        // The lists are compared rather than the JSON text, which may be written differently.
        // Input refused with RecordFormatError counts as handled.
        fuzz::require(again.trackIds() == playlist.trackIds(), "track ids survive a write and a read");
    } catch (const RecordFormatError&) {
    }
    return 0;
}
