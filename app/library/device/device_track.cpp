/*
 * Builds a library record from a file's path and size alone, without reading its contents. The
 * name, album and format come from the input path, and the id from a hash of the stored path. That
 * path has to be in the form storedFilePath gives, or the same file would get a second id.
 */
#include "library/device/device_track.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <array>

#include "library/vault/safe_file_name.h"

namespace velmora {

namespace {

const QString kArtistSeparator = QStringLiteral(" - ");

// Uncompressed formats report the CD rate; everything else a typical lossy one.
int bitrateForFormat(const QString& format) {
    // Expects upper case without the dot, as trackFromMediaFile passes it; "flac" would get 256.
    return format == QLatin1String("FLAC") || format == QLatin1String("WAV") ? 1411 : 256;
}

} // namespace

bool isSupportedMediaFile(const QString& path) {
    static const std::array<QLatin1String, 10> supported = {
        QLatin1String(".mp4"),  QLatin1String(".m4a"),  QLatin1String(".mp3"),  QLatin1String(".mkv"),
        QLatin1String(".opus"), QLatin1String(".webm"), QLatin1String(".flac"), QLatin1String(".wav"),
        QLatin1String(".ogg"),  QLatin1String(".aac"),
    };
    const QString extension = splitFileName(path).extension.toLower();
    for (const QLatin1String known : supported) {
        if (extension == known) return true;
    }
    return false;
}

quint32 stableTextHash(const QString& text) {
    quint32 hash = 2166136261u;
    for (const char byte : text.toUtf8()) {
        // Where char is signed, the byte 0xC3 would otherwise widen to 0xFFFFFFC3 and change the
        // hash.
        hash ^= static_cast<quint8>(byte);
        hash *= 16777619u;
    }
    return hash;
}

QString storedFilePath(const QString& path) {
    // Relative paths are resolved against the current directory: in /home/u, "a/../b.mp3" becomes
    // /home/u/b.mp3.
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
}

TrackName trackNameFromFileName(const QString& baseName) {
    TrackName name;
    if (baseName.contains(kArtistSeparator)) {
        // Only the first separator divides: "A - B - C" gives artist "A" and title "B - C".
        QStringList pieces = baseName.split(kArtistSeparator);
        name.artist = pieces.takeFirst().trimmed();
        name.title = pieces.join(kArtistSeparator).trimmed();
    } else {
        name.title = QString(baseName).replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
        name.artist = QStringLiteral("Almacenamiento del Dispositivo");
    }
    // A part can be empty even with a separator: " - Song" leaves no artist.
    if (name.title.isEmpty()) name.title = QStringLiteral("Audio sin título");
    if (name.artist.isEmpty()) name.artist = QStringLiteral("Artista local");
    return name;
}

Track trackFromMediaFile(const QString& inputPath, const QString& storedPath, TrackSource source,
                         qint64 fileSizeBytes) {
    const FileNameParts parts = splitFileName(inputPath);
    const TrackName name = trackNameFromFileName(parts.base);
    const QString format = parts.extension.mid(1).toUpper();
    const QString prefix = source == TrackSource::Vault ? QStringLiteral("vault_local_") : QStringLiteral("device_");
    // The prefix keeps device and vault ids apart, and the album is the name of the folder
    // directly holding the input file.
    return Track(TrackFields{
        .id = prefix + QString::number(stableTextHash(storedPath), 16),
        .title = name.title,
        .artist = name.artist,
        .album = QFileInfo(QFileInfo(inputPath).path()).fileName(),
        .durationSeconds = 0,
        .source = source,
        .localFilePath = storedPath,
        .audioFormat = format,
        .bitrateKbps = bitrateForFormat(format),
        .fileSizeBytes = fileSizeBytes,
        .isFavorite = false,
    });
}

} // namespace velmora
