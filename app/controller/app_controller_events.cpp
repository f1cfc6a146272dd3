#include "controller/app_controller.h"

#include "core/detached_task.h"
#include "controller/engine_error_sorting.h"
#include "controller/playback_messages.h"

namespace velmora {

namespace {
constexpr std::chrono::seconds kHealthyPlaybackPosition{3};
}

void AppController::_setupAudioListeners() {
    MediaPlayer* player = m_player.get();
    m_playerSubscriptions = {
        connect(player, &MediaPlayer::playingChanged, this,
                [this](bool playing) {
                    m_isPlaying = playing;
                    notifyListeners();
                }),
        connect(player, &MediaPlayer::bufferingChanged, this,
                [this](bool buffering) {
                    m_isBuffering = buffering;
                    notifyListeners();
                }),
        connect(player, &MediaPlayer::positionChanged, this,
                [this](MediaPlayer::Position position) {
                    m_position = position;
                    // Real progress proves the engine works again: failures start counting afresh.
                    if (position >= std::chrono::seconds(1) && m_consecutiveFailures > 0) m_consecutiveFailures = 0;
                    notifyListeners();
                }),
        connect(player, &MediaPlayer::durationChanged, this,
                [this](MediaPlayer::Position duration) { _handleDuration(duration); }),
        connect(player, &MediaPlayer::completedChanged, this,
                [this](bool completed) {
                    if (completed) detach(_handleTrackCompleted(), "end of track");
                }),
        connect(player, &MediaPlayer::errorReported, this,
                [this](const QString& message) { _handleEngineError(message); }),
        connect(player, &MediaPlayer::videoTracksChanged, this,
                [this](const QStringList& trackIds) {
                    const bool hasPicture = std::any_of(trackIds.begin(), trackIds.end(), [](const QString& id) {
                        return id != QLatin1String("no") && id != QLatin1String("auto");
                    });
                    if (hasPicture == m_currentStreamHasVideo) return;
                    m_currentStreamHasVideo = hasPicture;
                    notifyListeners();
                }),
    };
}

void AppController::_handleDuration(TimeSpan duration) {
    if (duration.count() <= 0) return;
    m_duration = duration;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    const std::optional<Track> current = currentTrack();
    if (current && current->durationSeconds() == 0 && seconds.count() >= 1) {
        // The first real length of a track that had none is remembered everywhere it is shown.
        const Track measured = current->copyWith({.durationSeconds = int(seconds.count())});
        QList<Track> queue = m_queue;
        queue[m_currentIndex] = measured;
        replaceQueue(std::move(queue));
        const qsizetype inLibrary = indexOfTrackId(m_libraryTracks, measured.id());
        if (inLibrary >= 0) {
            QList<Track> library = m_libraryTracks;
            library[inLibrary] = measured;
            replaceLibraryTracks(std::move(library));
            _storeTrackInLibrary(measured);
        }
    }
    notifyListeners();
}

void AppController::_handleEngineError(const QString& message) {
    const QString text = message.trimmed();
    if (text.isEmpty()) return;
    switch (sortEngineError(text)) {
        case EngineErrorKind::noise:
            return;
        case EngineErrorKind::noSoundOutput:
            _showPlayerFailure(kNoSoundOutputMessage);
            return;
        case EngineErrorKind::trackFailure:
            break;
    }
    // While the media is being opened the load judges its own outcome: a failed
    // attempt may be followed by one that plays. One load counts one failure at
    // most, whichever path sees it first.
    if (m_loadIsOpening || m_failedLoad == m_loadRequests) return;
    if (m_isPlaying && m_position >= kHealthyPlaybackPosition) return;

    m_isBuffering = false;
    m_isLoadingTrack = false;
    m_failedLoad = m_loadRequests;
    const std::optional<Track> current = currentTrack();
    if (current && m_queue.size() > 1 && m_consecutiveFailures + 1 < kFailureLimit) {
        ++m_consecutiveFailures;
        m_playbackError = skippingMessage(current->title());
        notifyListeners();
        _scheduleFailureSkip();
        return;
    }
    m_isPlaying = false;
    m_playbackError = QStringLiteral("No se pudo reproducir la pista: ") + text;
    notifyListeners();
}

void AppController::_showPlayerFailure(const QString& message) {
    // Not the track's fault: the queue stays put and nothing counts as a failure.
    m_playbackError = message;
    m_isBuffering = false;
    m_isLoadingTrack = false;
    m_isPlaying = false;
    notifyListeners();
}

QCoro::Task<> AppController::_handleTrackCompleted() {
    // The stop that begins every load must not count as an end; an end reached
    // while the load settles is handled when it has settled.
    if (m_isLoadingTrack) co_return;
    // The gap only drops repeated reports of one end: the end of newly loaded
    // media always counts, however short the track before it was.
    const QDateTime now = QDateTime::currentDateTime();
    if (m_completedLoad == m_loadRequests && m_lastCompletionAt.msecsTo(now) < m_timing.minimumCompletionGap.count())
        co_return;
    m_lastCompletionAt = now;
    m_completedLoad = m_loadRequests;

    if (m_loopMode == LoopMode::One) {
        co_await m_player->seek(TimeSpan(0));
        co_await m_player->play();
        // Playing from the start again: its next end is a new one.
        m_completedLoad.reset();
        co_return;
    }
    if (m_queue.isEmpty()) co_return;
    if (m_currentIndex < m_queue.size() - 1) {
        co_await skipNext();
    } else if (m_loopMode == LoopMode::All) {
        co_await playTrackAt(0);
    } else {
        // The last track stays current, ready to play again from its start.
        m_isPlaying = false;
        co_await m_player->seek(TimeSpan(0));
        co_await m_player->pause();
        notifyListeners();
    }
}

} // namespace velmora
