/*
 * Turns search results into tracks that are streamed rather than stored. trackFromSearchResult
 * builds the thumbnail address from the video id, trying the two configured image hosts in turn,
 * and fills gaps in the result before youtubeResultTrack adds the values shared by all streamed
 * tracks. No request is made here, so a thumbnail address says nothing about whether the image
 * exists.
 */
#include "youtube/youtube_result_track.h"

#include <QUrl>

namespace velmora {

std::optional<QString> thumbnailAddress(const QString& imageHost, const QString& videoId) {
    // Percent-encoding keeps the id within one path segment: "a/b" becomes "a%2Fb" and cannot add
    // a path level or start a query.
    const QUrl address(imageHost + QStringLiteral("/vi/") + QString::fromLatin1(QUrl::toPercentEncoding(videoId)) +
                           QStringLiteral("/hqdefault.jpg"),
                       QUrl::StrictMode);
    const QString scheme = address.scheme();
    // A host setting without a scheme can still parse as a valid relative address, so validity
    // alone is not enough; the scheme and host are checked too.
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return std::nullopt;
    return address.toString(QUrl::FullyEncoded);
}

Track youtubeResultTrack(const QString& videoId, const QString& title, const QString& artist, int durationSeconds,
                         std::optional<QString> thumbnailUrl) {
    return Track(TrackFields{
        .id = QStringLiteral("yt_") + videoId,
        .title = title,
        .artist = artist,
        .album = QStringLiteral("YouTube Music"),
        .durationSeconds = durationSeconds,
        .source = TrackSource::YouTubeStream,
        .youtubeVideoId = videoId,
        .thumbnailUrl = std::move(thumbnailUrl),
        .audioFormat = QStringLiteral("OPUS/M4A"),
        .bitrateKbps = 160,
        .fileSizeBytes = 0,
        .isFavorite = false,
        .addedAt = QDateTime::currentDateTime(),
    });
}

Track trackFromSearchResult(const VideoSearchResult& result, const YouTubeSettings& settings) {
    std::optional<QString> thumbnail = thumbnailAddress(settings.primaryImageHost, result.videoId);
    if (!thumbnail) thumbnail = thumbnailAddress(settings.secondaryImageHost, result.videoId);
    const QString artist = result.author.isEmpty() ? QStringLiteral("Artista Desconocido") : result.author;
    // A result without a duration is listed with 0 seconds.
    return youtubeResultTrack(result.videoId, result.title, artist, result.durationSeconds.value_or(0),
                              std::move(thumbnail));
}

} // namespace velmora
