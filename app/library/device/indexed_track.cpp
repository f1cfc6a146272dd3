/*
 * Builds a record in layers: fields from the file's path first, tag values over them where usable,
 * then the folder's picture when no embedded one was stored. With tag reading off, it returns
 * before the tags or either picture is looked at.
 */
#include "library/device/indexed_track.h"

#include "library/device/device_track.h"
#include "library/tags/cover_cache.h"
#include "library/tags/media_tags.h"

namespace velmora {

namespace {

// Hands back a reference to one of its arguments, so the result must not outlive them.
const QString& firstOf(const QString& preferred, const QString& otherwise) {
    return preferred.isEmpty() ? otherwise : preferred;
}

} // namespace

Track indexMediaFile(const FoundMediaFile& file, const TagReading& reading) {
    const Track byName = trackFromMediaFile(file.inputPath, file.storedPath, file.source, file.sizeBytes);
    TrackFields fields = byName.fields();
    fields.fileModifiedMs = file.modifiedMs;
    if (!reading.readTags) return Track(std::move(fields));

    const std::optional<MediaTags> tags = readMediaTags(file.storedPath);
    if (tags) {
        fields.title = firstOf(tags->title, fields.title);
        fields.artist = firstOf(tags->artist, firstOf(tags->albumArtist, fields.artist));
        fields.album = firstOf(tags->album, fields.album);
        fields.durationSeconds = tags->durationSeconds;
        // A rate of 0 means the tags gave none in range, so the earlier value stays.
        if (tags->bitrateKbps > 0) fields.bitrateKbps = tags->bitrateKbps;
        fields.trackNumber = tags->trackNumber;
        fields.year = tags->year;
        fields.genre = tags->genre;
        if (reading.covers && !tags->picture.isEmpty()) fields.localCoverPath = reading.covers->store(tags->picture);
    }
    // Also reached when the embedded picture could not be stored.
    if (!fields.localCoverPath) fields.localCoverPath = file.folderCover;
    return Track(std::move(fields));
}

} // namespace velmora
