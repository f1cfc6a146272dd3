#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmora {

// What a media file says about itself: its tags and its stream's length and
// rate. Every value has been checked: texts are trimmed, hold no control
// characters and are of a sane length; numbers are inside what any real file
// has; a picture is at most kMaxEmbeddedPictureBytes. What failed a check is
// left empty or 0, as if the file had not said it.
struct MediaTags {
    QString title;
    QString artist;
    QString album;
    QString albumArtist;
    QString genre;
    int trackNumber = 0;
    int year = 0;
    int durationSeconds = 0;
    int bitrateKbps = 0;
    // The front cover's bytes, else the first picture's; empty when none.
    QByteArray picture;
};

// A picture larger than this is no cover anybody drew; it is ignored.
inline constexpr qsizetype kMaxEmbeddedPictureBytes = 16 * 1024 * 1024;

// Reads the file's tags and properties; nothing when the format is not one
// the tag library reads or the file cannot be parsed. Blocks on the disk: call
// it off the UI thread. Safe to call from several threads at once.
std::optional<MediaTags> readMediaTags(const QString& path);

} // namespace velmora
