#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

#include "records/track.h"

namespace velmora {

class CoverCache;

// How indexing turns files into records: with what the files' tags say, or
// (when the user turned that off) from their names alone.
struct TagReading {
    bool readTags = true;
    // Where embedded pictures go; needed when readTags is on.
    std::shared_ptr<CoverCache> covers;
};

// One media file found by indexing, as its folder walk saw it.
struct FoundMediaFile {
    // The file the user has, and the file the library plays (the same, or its copy).
    QString inputPath{};
    QString storedPath{};
    TrackSource source = TrackSource::Device;
    qint64 sizeBytes = 0;
    qint64 modifiedMs = 0;
    // The picture the file's folder holds for its album, if any.
    std::optional<QString> folderCover{};
};

// The library record of a found file: names, album, length, rate and picture
// from its tags where they say something usable, and otherwise what its name
// and folder give. Blocks on the disk: call it off the UI thread.
Track indexMediaFile(const FoundMediaFile& file, const TagReading& reading);

} // namespace velmora
