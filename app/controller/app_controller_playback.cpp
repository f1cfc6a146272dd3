#include "controller/app_controller.h"

#include <QFileInfo>

#include "playback/media_error.h"
#include "core/detached_task.h"
#include "controller/playback_messages.h"
#include "core/web_address.h"
#include "core/with_timeout.h"
#include "youtube/youtube_service.h"

namespace velmora {

namespace {

bool isNonEmpty(const std::optional<QString>& text) { return text && !text->isEmpty(); }

bool fileExists(const std::optional<QString>& path) { return isNonEmpty(path) && QFileInfo(*path).isFile(); }

// Not the track's fault: any other track would fail the same way.
bool concernsPlayer(const MediaError& error) {
    return error.kind() == MediaError::Kind::noAudioOutput || error.kind() == MediaError::Kind::engineUnavailable;
}

bool isVideoFile(const Track& track) { return track.localFilePath() && isVideoFilePath(*track.localFilePath()); }

// A stream of the video service carries a picture, and so does a video file.
bool mayShowPicture(const Track& track) {
    return track.youtubeVideoId().has_value() || track.source() == TrackSource::YouTubeStream || isVideoFile(track);
}

} // namespace

std::optional<Track> AppController::currentTrack() const {
    if (m_currentIndex < 0 || m_currentIndex >= m_queue.size()) return std::nullopt;
    return m_queue.at(m_currentIndex);
}

QCoro::Task<> AppController::_loadAndPlayCurrentTrack() { co_await _loadCurrentTrack(std::nullopt); }

QCoro::Task<bool> AppController::_loadCurrentTrack(std::optional<TimeSpan> pausedAt) {
    QPointer<AppController> self(this);
    ++m_loadGeneration; // a running fade stops at its next step
    ++m_mediaRequests;  // a running switch to the video stream gives way
    const int load = ++m_loadRequests;
    // The last request wins: a load that a newer one replaced ends quietly, whatever its waits bring.
    const auto superseded = [&] { return !self || !_isLatestLoad(load); };
    const std::optional<Track> requested = currentTrack();
    m_loadIsOpening = requested && m_player;
    if (!m_loadIsOpening) co_return false;
    m_resumeAt.reset(); // the engine is given media from here on

    m_isLoadingTrack = true;
    m_isBuffering = true;
    m_seekAfterLoad.reset();
    // The picture of the track before must not show for this one while it loads.
    m_currentStreamHasVideo = mayShowPicture(*requested);
    m_playbackError.reset();
    m_position = pausedAt.value_or(TimeSpan(0));
    m_duration = requested->duration();
    notifyListeners();

    try {
        co_await m_player->stop();
    } catch (const std::exception&) {
        // A player with nothing loaded may refuse to stop; the load goes on.
    }
    if (superseded()) co_return false;

    std::optional<MediaError::Kind> playerFailure;
    try {
        const QString videoId = plainVideoId(*requested);
        Track track = *requested;
        // A result that was downloaded plays from its vault copy.
        const auto saved = std::find_if(m_libraryTracks.cbegin(), m_libraryTracks.cend(), [&](const Track& candidate) {
            return candidate.source() == TrackSource::Vault && plainVideoId(candidate) == videoId;
        });
        if (saved != m_libraryTracks.cend()) {
            track = *saved;
            if (currentTrack()) {
                QList<Track> queue = m_queue;
                queue[m_currentIndex] = track;
                replaceQueue(std::move(queue));
            }
        }

        const bool fileIsVideo = isVideoFile(track);
        m_currentStreamHasVideo = mayShowPicture(track);
        const bool canStream = isNonEmpty(track.youtubeVideoId()) || track.source() == TrackSource::YouTubeStream ||
                               (track.source() == TrackSource::Vault && !videoId.isEmpty());
        const bool preferVideoStream = m_videoDisplayMode != VideoDisplayMode::Hidden && canStream && !fileIsVideo;

        bool opened = false;
        if (!preferVideoStream && fileExists(track.localFilePath())) {
            co_await _openMedia(*track.localFilePath(), pausedAt);
            opened = true;
        } else if (!videoId.isEmpty()) {
            opened = co_await _openFromStreams(load, videoId, preferVideoStream, track.localFilePath(), pausedAt);
        }
        // A track with neither a playable file nor a video id has nothing to try: it fails
        // like any other load instead of staying in the loading state.
        if (superseded()) co_return false;
        m_loadIsOpening = false;
        if (opened) {
            co_await _applyEqualizerToPlayer();
            if (superseded()) co_return false;
            if (const auto target = std::exchange(m_seekAfterLoad, std::nullopt)) {
                co_await m_player->seek(*target);
                if (superseded()) co_return false;
            }
            m_isBuffering = false;
            m_isLoadingTrack = false;
            notifyListeners();
            // A short track may reach its end while the load settles, when ends are not handled yet.
            if (superseded()) co_return false;
            if (m_player->isCompleted()) detach(_handleTrackCompleted(), "end of track");
            co_return true;
        }
    } catch (const MediaError& error) {
        if (concernsPlayer(error)) playerFailure = error.kind();
    } catch (const std::exception&) {
    }
    if (superseded()) co_return false;
    m_loadIsOpening = false;
    if (playerFailure == MediaError::Kind::noAudioOutput) {
        _showPlayerFailure(kNoSoundOutputMessage);
    } else if (playerFailure == MediaError::Kind::engineUnavailable) {
        _showPlayerFailure(kEngineUnavailableMessage);
    } else {
        _handleLoadFailure(*requested);
    }
    co_return false;
}

QCoro::Task<> AppController::_openMedia(QString media, std::optional<TimeSpan> pausedAt) {
    if (pausedAt)
        co_await m_player->openPaused(std::move(media), *pausedAt);
    else
        co_await m_player->open(std::move(media));
}

QCoro::Task<bool> AppController::_openFromStreams(int load, QString videoId, bool preferVideoStream,
                                                  std::optional<QString> fallbackFile,
                                                  std::optional<TimeSpan> pausedAt) {
    QPointer<AppController> self(this);
    const auto superseded = [&] { return !self || !_isLatestLoad(load); };
    if (preferVideoStream) {
        try {
            co_await _openStream(load, videoId, false, pausedAt);
            co_return true;
        } catch (const MediaError& error) {
            if (concernsPlayer(error)) throw;
        } catch (const std::exception&) {
            // The stream with picture is only a preference; audio alone will do.
        }
    }
    if (superseded()) co_return false;
    bool fallBackToFile = false;
    try {
        co_await _openStream(load, videoId, true, pausedAt);
        co_return true;
    } catch (const MediaError& error) {
        if (concernsPlayer(error)) throw;
        fallBackToFile = true;
    } catch (const std::exception&) {
        fallBackToFile = true;
    }
    if (superseded() || !fallBackToFile || !fileExists(fallbackFile)) co_return false;
    co_await _openMedia(*fallbackFile, pausedAt);
    co_return true;
}

QCoro::Task<> AppController::_openStream(int load, QString videoId, bool audioOnly,
                                         std::optional<TimeSpan> pausedAt) {
    QPointer<AppController> self(this);
    const QString address = co_await withTimeout(m_resolveStreamUri(videoId, audioOnly), m_timing.streamResolveLimit,
                                                 QStringLiteral("stream address"));
    if (!self || !_isLatestLoad(load)) throw StreamUnavailableError("a newer load took the player");
    if (!isWebAddress(address)) throw StreamUnavailableError("the stream address is not a web address");
    co_await withTimeout(_openMedia(address, pausedAt), m_timing.streamOpenLimit, QStringLiteral("stream opening"));
}

void AppController::_handleLoadFailure(const Track& requested) {
    m_isBuffering = false;
    m_isLoadingTrack = false;
    m_failedLoad = m_loadRequests; // the engine's report of the same failure counts no more
    const int failures = ++m_consecutiveFailures;
    const std::optional<Track> current = currentTrack();
    if (current && failures < kFailureLimit && m_queue.size() > 1) {
        m_playbackError = skippingMessage(current->title());
        notifyListeners();
        _scheduleFailureSkip();
        return;
    }
    m_isPlaying = false;
    m_playbackError = gaveUpMessage(current ? current->title() : requested.title());
    notifyListeners();
}

bool AppController::_isLatestLoad(int load) const { return m_player && load == m_loadRequests; }

void AppController::_scheduleFailureSkip() {
    const int failedLoad = m_loadRequests;
    QTimer::singleShot(m_timing.failureSkipDelay, Qt::PreciseTimer, this, [this, failedLoad] {
        // A play request made meanwhile has chosen what plays; the skip would undo that choice.
        if (failedLoad != m_loadRequests) return;
        if (m_consecutiveFailures < kFailureLimit) detach(_skipNext(FailureCount::keep), "skip after failure");
    });
}

} // namespace velmora
