/*
 * Works out the names and the library record of a download without touching the disk. The video id
 * is cleaned first, and that one cleaned id then goes into the media name, the cover name and the
 * record's id, which ties the three together. The container of the chosen stream gives the
 * extension and the label.
 */
#include "youtube/vault_download_plan.h"

#include <QDateTime>

#include <algorithm>
#include <limits>

#include "library/vault/safe_file_name.h"

namespace velmora {

namespace {

// The longest base that the vault's second cleaning of a name leaves whole.
constexpr qsizetype kVaultNameBaseLimit = 60;

QString lettersAndDigits(const QString& text) {
    QString kept;
    for (const QChar c : text) {
        // The ASCII test is needed because isLetterOrNumber also accepts letters and digits of
        // other scripts.
        if (c.unicode() < 128 && c.isLetterOrNumber()) kept.append(c.toLower());
    }
    return kept;
}

} // namespace

DownloadFormat downloadFormatOf(const MediaStream& stream) {
    QString name = lettersAndDigits(stream.container);
    if (name.isEmpty()) name = QStringLiteral("bin");
    // Adding 500 rounds to the nearest thousand: 127600 becomes 128100 and gives 128, where plain
    // division would give 127.
    const qint64 kbps = (stream.bitsPerSecond + 500) / 1000;
    return {QLatin1Char('.') + name, name.toUpper(), int(std::min<qint64>(kbps, std::numeric_limits<int>::max()))};
}

QString cleanVideoIdForVault(const QString& videoId) {
    // The fallback holds the current time, so two calls for the same unusable id can differ; call
    // this once per download and pass the result on.
    return sanitizeSafeFileName(videoId, QStringLiteral("yt_") + QString::number(QDateTime::currentMSecsSinceEpoch()));
}

QString vaultMediaFileName(const QString& title, const QString& cleanVideoId, const QString& extension) {
    // The 1 is the underscore; the extension is not counted. An id of 11 characters leaves 60 - 1
    // - 11 = 48 for the title, and one of 59 or more leaves none, so the name is then the id
    // alone.
    const qsizetype room = kVaultNameBaseLimit - 1 - cleanVideoId.size();
    if (room <= 0) return cleanVideoId + extension;
    const QString titlePart = sanitizeSafeFileName(title, QStringLiteral("audio")).left(room);
    return titlePart + QLatin1Char('_') + cleanVideoId + extension;
}

QString vaultCoverFileName(const QString& cleanVideoId) {
    return QStringLiteral("cover_") + cleanVideoId + QStringLiteral(".jpg");
}

Track storedVaultTrack(const Track& downloaded, const QString& videoId, const QString& cleanVideoId,
                       const DownloadFormat& format, const VaultFiles& files) {
    return Track(TrackFields{
        .id = QStringLiteral("vault_") + cleanVideoId,
        .title = downloaded.title(),
        .artist = downloaded.artist(),
        .album = QStringLiteral("Velmora Vault (YouTube HQ)"),
        .durationSeconds = downloaded.durationSeconds(),
        .source = TrackSource::Vault,
        .localFilePath = files.mediaPath,
        .localCoverPath = files.coverPath,
        .youtubeVideoId = videoId,
        .thumbnailUrl = downloaded.thumbnailUrl(),
        .audioFormat = format.label,
        .bitrateKbps = format.bitrateKbps,
        .fileSizeBytes = files.sizeBytes,
        .isFavorite = downloaded.isFavorite(),
        .addedAt = QDateTime::currentDateTime(),
    });
}

} // namespace velmora
