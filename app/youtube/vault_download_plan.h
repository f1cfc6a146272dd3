#pragma once

#include <QString>

#include <optional>

#include "youtube/client/video_service_client.h"
#include "records/track.h"

namespace velmora {

// How a downloaded stream is named and described.
struct DownloadFormat {
    QString extension; // ".mp4", ".webm", …
    QString label;     // "MP4", "WEBM", …
    int bitrateKbps = 0;
};
DownloadFormat downloadFormatOf(const MediaStream& stream);

// The video id as vault names and ids carry it: cleaned like a file name, or
// "yt_" and the current time in milliseconds when nothing is left of it.
QString cleanVideoIdForVault(const QString& videoId);

// "<cleaned title>_<cleaned id><extension>". The vault keeps at most 60
// characters of a name's base, so the title gives up characters until the
// whole id fits: two videos whose long titles begin alike never share a file.
QString vaultMediaFileName(const QString& title, const QString& cleanVideoId, const QString& extension);

QString vaultCoverFileName(const QString& cleanVideoId);

// The library record of a finished download of `downloaded`.
struct VaultFiles {
    QString mediaPath;
    std::optional<QString> coverPath;
    qint64 sizeBytes = 0;
};
Track storedVaultTrack(const Track& downloaded, const QString& videoId, const QString& cleanVideoId,
                       const DownloadFormat& format, const VaultFiles& files);

} // namespace velmora
