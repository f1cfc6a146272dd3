/*
 * Serves playback addresses and vault downloads, both starting from a manifest fetched through the
 * shared client. A download runs strictly in order: choose the stream, resolve the folders and
 * file name, write the media, try the cover, measure the file, and store the record last. A
 * failure before that last step therefore leaves the library unchanged. Progress is reported
 * between the steps and during the transfer.
 */
#include "youtube/youtube_service.h"

#include <QFileInfo>
#include <QUrl>

#include <stdexcept>

#include "core/with_timeout.h"
#include "library/database/database_service.h"
#include "core/off_ui_thread.h"
#include "youtube/vault_download.h"
#include "youtube/vault_download_plan.h"
#include "library/vault/vault_storage_service.h"

namespace velmora {

QCoro::Task<StreamManifest> YouTubeAudioService::fetchManifest(QString videoId) {
    // The local shared pointer lives in the coroutine's frame, so a _refreshClient() during the
    // wait cannot end the client this request runs on.
    const std::shared_ptr<VideoServiceClient> source = client();
    auto fetching = source->streamManifest(videoId);
    StreamManifest manifest = co_await std::move(fetching);
    co_return manifest;
}

QCoro::Task<QString> YouTubeAudioService::getStreamUri(QString videoId, bool audioOnly) {
    // Addresses expire within hours: every call asks for a fresh manifest.
    auto fetching = withTimeout(fetchManifest(videoId), m_timing.manifestLimit, QStringLiteral("stream manifest"));
    const StreamManifest manifest = co_await std::move(fetching);
    co_return playbackStream(manifest, audioOnly).url.toString(QUrl::FullyEncoded);
}

QCoro::Task<MediaStream> YouTubeAudioService::_selectBestDownloadStream(QString videoId) {
    // Awaited without withTimeout, unlike in getStreamUri, so m_timing.manifestLimit does not
    // apply to downloads.
    auto fetching = fetchManifest(videoId);
    const StreamManifest manifest = co_await std::move(fetching);
    co_return bestDownloadStream(manifest);
}

QCoro::Task<Track> YouTubeAudioService::downloadToVault(ProgressCallback onProgress, Track track) {
    const QString videoId = plainVideoId(track);
    if (videoId.isEmpty()) throw std::invalid_argument("ID de video de YouTube inválido.");
    auto choosing = _selectBestDownloadStream(videoId);
    const MediaStream stream = co_await std::move(choosing);
    const DownloadFormat format = downloadFormatOf(stream);
    // onProgress is called without a check, so callers must pass one that is set. This value
    // matches the starting point of writeStreamToFile, whose first report therefore comes at 0.04
    // or later.
    onProgress(0.02, format.label, format.bitrateKbps);

    VaultStorageService* vault = m_storage.vault;
    auto tracksFolder = vault->getVaultTracksDirectory();
    const QString tracksDirectory = co_await std::move(tracksFolder);
    auto coversFolder = vault->getVaultCoversDirectory();
    const QString coversDirectory = co_await std::move(coversFolder);
    // Cleaned once and reused for the media file, the cover and the record, since a fallback id
    // made from the time would differ on a second call.
    const QString cleanId = cleanVideoIdForVault(videoId);
    auto resolving =
        vault->resolveSafeVaultFile(tracksDirectory, vaultMediaFileName(track.title(), cleanId, format.extension));
    const QString mediaPath = co_await std::move(resolving);

    // Held until the last byte: the reader uses the client's connections.
    const std::shared_ptr<VideoServiceClient> source = client();
    auto transfer = writeStreamToFile(
        source->streamBytes(stream), mediaPath, stream.sizeBytes,
        [onProgress, format](double fraction) { onProgress(fraction, format.label, format.bitrateKbps); });
    co_await std::move(transfer);
    // Transfer reports stop at 0.98, so progress still rises here. With an unknown stream size
    // there are none, and it jumps from 0.02 to 0.99.
    onProgress(0.99, format.label, format.bitrateKbps);

    auto covering = saveCover(m_network.get(), vault, track.thumbnailUrl(), coversDirectory,
                              vaultCoverFileName(cleanId), m_timing.coverLimit);
    // Empty when no cover could be saved; the record is then stored without a cover path.
    const std::optional<QString> coverPath = co_await std::move(covering);
    // The size is read from the finished file rather than taken from the manifest, whose figure
    // may be absent; the disk access stays off the UI thread.
    auto measuring = runOffUiThread([mediaPath] { return QFileInfo(mediaPath).size(); });
    const qint64 sizeBytes = co_await std::move(measuring);
    const Track stored = storedVaultTrack(track, videoId, cleanId, format, VaultFiles{mediaPath, coverPath, sizeBytes});
    auto storing = m_storage.database->upsertTrack(stored);
    co_await std::move(storing);
    // Reported only once the record is stored, so 1.0 means the track is in the library.
    onProgress(1.0, format.label, format.bitrateKbps);
    co_return stored;
}

} // namespace velmora
