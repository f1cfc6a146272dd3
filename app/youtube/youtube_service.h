#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/deferred_delete.h"
#include "youtube/client/video_service_client.h"
#include "records/track.h"
#include "youtube/stream_selection.h"
#include "youtube/youtube_settings.h"

class QNetworkAccessManager;

namespace velmora {

class DatabaseService;
class VaultStorageService;

// Where finished downloads go.
struct YouTubeStorage {
    VaultStorageService* vault;
    DatabaseService* database;
};

// The player's way to YouTube: search with two engines (the video service
// client, then the service's own web search), stream addresses for playback,
// and downloads into the vault. Everything runs on the UI thread's event loop.
class YouTubeAudioService {
public:
    // Progress of a download (0 to 1), the format being saved and its bitrate.
    using ProgressCallback = std::function<void(double progress, QString formatLabel, int bitrateKbps)>;
    // Told when an attempt of the video client failed because of the helper
    // program itself (missing, cannot run, too old), whatever the search's end.
    using ClientProblemCallback = std::function<void(VideoServiceError::Cause cause)>;

    // The process-wide service: settings from the environment, the real vault
    // and library. Created on first use, never destroyed.
    static YouTubeAudioService& instance();

    YouTubeAudioService(YouTubeSettings settings, YouTubeStorage storage);
    ~YouTubeAudioService();
    YouTubeAudioService(const YouTubeAudioService&) = delete;
    YouTubeAudioService& operator=(const YouTubeAudioService&) = delete;

    // Points the service at other hosts, another program and another vault and
    // library (which must outlive their use here); the clients are closed and
    // the next request starts a new one.
    // Meant for tests, which also shorten the time limits.
    void configure(YouTubeSettings settings, YouTubeStorage storage);
    void setTiming(YouTubeTiming timing) { m_timing = timing; }
    const YouTubeSettings& settings() const { return m_settings; }

    // --- search ---
    // Up to three attempts: the client, the web search, then the client again
    // (fresh), each given a time limit. Empty for a blank query; throws only
    // when the last attempt fails.
    QCoro::Task<QList<Track>> searchMusic(QString query, ClientProblemCallback onClientProblem = {});
    QCoro::Task<QList<Track>> _searchWithVideoClient(QString query);
    QCoro::Task<QList<Track>> _searchWithInnertube(QString query);
    static int _parseDuration(std::optional<QString> text);
    // Puts a new client in place for the requests that start from now on.
    // Requests already running (a download, a stream address for playback)
    // finish on the old one, which closes once the last of them lets go.
    void _refreshClient();
    // Closes the client and any old one still in use (whatever the closing
    // says); a later operation would start a new one.
    void dispose();

    // --- playback ---
    // The address of a stream of the video, with picture (muxed MP4) unless
    // `audioOnly` or there is none. Throws when no stream can be had.
    QCoro::Task<QString> getStreamUri(QString videoId, bool audioOnly = false);

    // --- downloads into the vault ---
    // Saves the track's best stream and cover in the vault, stores the vault
    // track in the library and returns it. Throws on any failure but the cover's.
    QCoro::Task<Track> downloadToVault(ProgressCallback onProgress, Track track);
    QCoro::Task<MediaStream> _selectBestDownloadStream(QString videoId);

private:
    std::shared_ptr<VideoServiceClient> client();
    // Holds the client for as long as the manifest takes, even if the caller stops waiting.
    QCoro::Task<StreamManifest> fetchManifest(QString videoId);

    YouTubeSettings m_settings;
    YouTubeTiming m_timing;
    YouTubeStorage m_storage;
    std::shared_ptr<VideoServiceClient> m_client;
    // Clients replaced while requests were still running on them.
    std::vector<std::weak_ptr<VideoServiceClient>> m_replacedClients;
    // The web search and cover images; the client has its own connections.
    DeferredPtr<QNetworkAccessManager> m_network;
};

} // namespace velmora
