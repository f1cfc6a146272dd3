#pragma once

#include <QString>
#include <QtGlobal>

#include "records/track.h"

namespace velmora {

// Whether a file counts as media: its extension, in lower case, is one of
// ".mp4", ".m4a", ".mp3", ".mkv", ".opus", ".webm", ".flac", ".wav", ".ogg", ".aac".
bool isSupportedMediaFile(const QString& path);

// 32-bit FNV-1a over the UTF-8 bytes of `text`. Track ids are built from it,
// so it must never change: a rescan finds a file's row by the same number.
quint32 stableTextHash(const QString& text);

// The text a file's path is stored and hashed under: absolute, clean, in the
// platform's separator, so that a scan and a pick of one file give one id.
QString storedFilePath(const QString& path);

// Title and artist as read from a file name without its extension:
// "Artist - Title" when it holds " - ", otherwise the whole name as the title
// of the device itself. Empty parts get their placeholder texts.
struct TrackName {
    QString title;
    QString artist;
};
TrackName trackNameFromFileName(const QString& baseName);

// The library record of a media file. Name and album come from the file the
// user has (`inputPath`); id, path and size from the file the library plays
// (`storedPath`: the same file, or its copy in the vault).
Track trackFromMediaFile(const QString& inputPath, const QString& storedPath, TrackSource source, qint64 fileSizeBytes);

} // namespace velmora
