/*
 * Decides whether the current track has a picture, holds the display mode and moves a playing
 * track to its video stream. setVideoMode starts that move when the picture is to be shown and the
 * track has online video but no video file. switchCurrentTrackToVideoStream then resolves the
 * address, opens it, and restores sound settings, position and playback. It takes a number from
 * m_mediaRequests, and after each wait it stops if a newer request has taken over.
 */
#include "controller/app_controller.h"

#include "core/detached_task.h"
#include "core/web_address.h"
#include "core/with_timeout.h"
#include "youtube/stream_selection.h"

namespace velmora {

namespace {

bool hasOnlineVideo(const Track& track) {
    return (track.youtubeVideoId() && !track.youtubeVideoId()->isEmpty()) ||
           track.source() == TrackSource::YouTubeStream || track.source() == TrackSource::Vault;
}

} // namespace

bool AppController::hasVideo() const {
    const std::optional<Track> current = currentTrack();
    if (!current) return false;
    // The stream flag covers a track that has neither an online video nor a video file of its own
    // by these tests.
    return hasOnlineVideo(*current) || current->hasVideoFile() || m_currentStreamHasVideo;
}

const QSet<QString>& AppController::vaultVideoIds() const {
    // Built on the first call and kept, so a change to m_libraryTracks shows here only once
    // m_vaultVideoIds has been reset.
    if (!m_vaultVideoIds) {
        QSet<QString> ids;
        for (const Track& track : m_libraryTracks) {
            // Trimmed and lowercased exactly as isVideoDownloadedInVault does with the id it looks
            // up; both sides must change together or matches are lost.
            if (track.source() == TrackSource::Vault) ids.insert(plainVideoId(track).trimmed().toLower());
        }
        m_vaultVideoIds = std::move(ids);
    }
    return *m_vaultVideoIds;
}

bool AppController::isVideoDownloadedInVault(const std::optional<QString>& videoId) const {
    if (!videoId || videoId->isEmpty()) return false;
    return vaultVideoIds().contains(withoutVideoIdPrefix(*videoId).trimmed().toLower());
}

void AppController::setVideoMode(VideoDisplayMode mode) {
    if (mode == m_videoDisplayMode) return;
    m_videoDisplayMode = mode;
    const std::optional<Track> current = currentTrack();
    if (mode != VideoDisplayMode::Hidden && current && hasOnlineVideo(*current) && !current->hasVideoFile()) {
        detach(switchCurrentTrackToVideoStream(), "switch to the video stream");
    }
    notifyListeners();
}

// Runs Preview, Expanded, Fullscreen and back to Preview. Hidden leads into the cycle but is never
// reached by it.
void AppController::cycleVideoMode() {
    switch (m_videoDisplayMode) {
        case VideoDisplayMode::Hidden:
        case VideoDisplayMode::Fullscreen:
            m_videoDisplayMode = VideoDisplayMode::Preview;
            break;
        case VideoDisplayMode::Preview:
            m_videoDisplayMode = VideoDisplayMode::Expanded;
            break;
        case VideoDisplayMode::Expanded:
            m_videoDisplayMode = VideoDisplayMode::Fullscreen;
            break;
    }
    notifyListeners();
}

void AppController::toggleFullscreen() {
    // Leaving fullscreen leads to Expanded, whatever mode was shown before it.
    m_videoDisplayMode =
        m_videoDisplayMode == VideoDisplayMode::Fullscreen ? VideoDisplayMode::Expanded : VideoDisplayMode::Fullscreen;
    notifyListeners();
}

QCoro::Task<> AppController::switchCurrentTrackToVideoStream() {
    QPointer<AppController> self(this);
    const std::optional<Track> current = currentTrack();
    // A restored track not opened yet takes its stream by the display mode when it plays.
    if (!current || !m_player || m_resumeAt) co_return;
    const QString videoId = plainVideoId(*current);
    if (videoId.isEmpty()) co_return;

    // Taking a new number makes an earlier switch that is still waiting see itself as superseded.
    const int request = ++m_mediaRequests;
    m_isLoadingTrack = true;
    m_isBuffering = true;
    m_playbackError.reset();
    notifyListeners();
    // Position and play state are noted before the new stream is opened, since opening it replaces
    // what the player was playing.
    const TimeSpan resumeAt = m_position;
    const bool wasPlaying = m_isPlaying;
    // A load or another switch begun meanwhile owns the player and the flags.
    const auto superseded = [&] { return !self || !m_player || request != m_mediaRequests; };

    try {
        QCoro::Task<QString> resolving = m_resolveStreamUri(videoId, false);
        const QString address = co_await std::move(resolving);
        if (superseded()) co_return;
        // Caught below like a failed open, so a bad address ends the switch quietly.
        if (!isWebAddress(address)) throw StreamUnavailableError("the stream address is not a web address");
        QCoro::Task<> opening =
            withTimeout(m_player->open(address), m_timing.videoSwitchOpenLimit, QStringLiteral("video stream opening"));
        co_await std::move(opening);
        if (superseded()) co_return;
        // Volume and filter chain go in before seek and play, so the new stream does not start
        // without them.
        co_await _applyEqualizerToPlayer();
        if (superseded()) co_return;
        if (resumeAt > TimeSpan(0)) {
            co_await m_player->seek(resumeAt);
            if (superseded()) co_return;
        }
        if (wasPlaying) {
            co_await m_player->play();
            if (superseded()) co_return;
        }
        // Set last, so a switch that failed at an earlier step does not claim a picture.
        m_currentStreamHasVideo = true;
    } catch (const std::exception&) {
        // The switch was only an improvement: the track keeps what it had, with no message.
        if (superseded()) co_return;
    }
    // Reached after success and after a quiet failure, but not when superseded: the newer request
    // then clears the flags.
    m_isLoadingTrack = false;
    m_isBuffering = false;
    notifyListeners();
}

} // namespace velmora
