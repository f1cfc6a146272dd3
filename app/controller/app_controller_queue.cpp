#include "controller/app_controller.h"

#include <QDateTime>

#include "playback/media_error.h"

namespace velmora {

namespace {
constexpr std::chrono::seconds kRestartThreshold{4};
}

QCoro::Task<> AppController::playTrack(Track track, QList<Track> tracks) {
    m_consecutiveFailures = 0;
    m_playbackError.reset();
    m_videoDisplayMode = VideoDisplayMode::Expanded;
    ++m_playRequestCount;
    notifyListeners();

    if (!tracks.isEmpty()) {
        const qsizetype found = indexOfTrackId(tracks, track.id());
        if (found >= 0) {
            m_currentIndex = int(found);
        } else {
            // A track played from a list it is not in goes in front of that list.
            tracks.prepend(track);
            m_currentIndex = 0;
        }
        replaceQueue(std::move(tracks));
    } else {
        const qsizetype found = indexOfTrackId(m_queue, track.id());
        if (found >= 0) {
            m_currentIndex = int(found);
        } else {
            QList<Track> queue = m_queue;
            queue.append(track);
            replaceQueue(std::move(queue));
            m_currentIndex = int(m_queue.size()) - 1;
        }
    }
    co_await _loadAndPlayCurrentTrack();
}

QCoro::Task<> AppController::playTrackAt(int index) { return _playAt(index, FailureCount::reset); }

// A skip after a failed load keeps counting failures: resetting there would
// cycle forever through a queue of tracks that cannot play.
QCoro::Task<> AppController::_playAt(int index, FailureCount failures) {
    if (index < 0 || index >= m_queue.size()) co_return;
    if (failures == FailureCount::reset) m_consecutiveFailures = 0;
    m_currentIndex = index;
    m_currentStreamHasVideo = false; // the picture of the track before is not this one's
    m_videoDisplayMode = VideoDisplayMode::Expanded;
    ++m_playRequestCount;
    notifyListeners();
    co_await _loadAndPlayCurrentTrack();
}

QCoro::Task<> AppController::togglePlayPause() {
    if (!m_player) co_return;
    if (!currentTrack()) {
        if (!m_libraryTracks.isEmpty()) co_await playTrack(m_libraryTracks.first(), m_libraryTracks);
    } else if (m_player->isPlaying()) {
        co_await pauseSmoothly();
    } else if (m_playbackError || m_player->isCompleted()) {
        // After a failure this retries the track; after the end it plays it again.
        co_await _loadAndPlayCurrentTrack();
    } else {
        co_await playSmoothly();
    }
}

QCoro::Task<> AppController::skipNext() { return _skipNext(FailureCount::reset); }

QCoro::Task<> AppController::_skipNext(FailureCount failures) {
    const int length = int(m_queue.size());
    if (length == 0) co_return;
    if (m_shuffleEnabled && length > 1) {
        // Any entry but the current one; there is no memory of entries already played.
        int pick = int(QDateTime::currentMSecsSinceEpoch() % (length - 1));
        if (pick >= m_currentIndex) ++pick;
        co_await _playAt(pick, failures);
    } else {
        co_await _playAt(((m_currentIndex + 1) % length + length) % length, failures);
    }
}

QCoro::Task<> AppController::skipPrevious() {
    if (m_queue.isEmpty()) co_return;
    if (m_position < kRestartThreshold) {
        const int previous = m_currentIndex - 1;
        co_await playTrackAt(previous < 0 ? int(m_queue.size()) - 1 : previous);
    } else {
        co_await seek(TimeSpan(0));
    }
}

QCoro::Task<> AppController::seek(TimeSpan position) {
    if (!m_player) co_return;
    ++m_seeks; // the next notification saves the position sought
    // The engine has nothing to seek in yet: the media opens at the place asked for.
    if (m_resumeAt || m_isLoadingTrack) {
        (m_resumeAt ? m_resumeAt : m_seekAfterLoad) = position;
        m_position = position;
        notifyListeners();
        co_return;
    }
    try {
        co_await m_player->seek(position);
    } catch (const MediaError& error) {
        // With nothing open (a track that failed, an engine gone idle) there is
        // nothing to move in, and the slider goes back to what the engine reports.
        if (error.kind() != MediaError::Kind::failed) throw;
    }
}

void AppController::toggleShuffle() {
    m_shuffleEnabled = !m_shuffleEnabled;
    notifyListeners();
}

void AppController::cycleLoopMode() {
    switch (m_loopMode) {
        case LoopMode::Off:
            m_loopMode = LoopMode::All;
            break;
        case LoopMode::All:
            m_loopMode = LoopMode::One;
            break;
        case LoopMode::One:
            m_loopMode = LoopMode::Off;
            break;
    }
    notifyListeners();
}

void AppController::addToQueue(const Track& track) {
    QList<Track> queue = m_queue;
    queue.append(track);
    replaceQueue(std::move(queue));
    // The first track queued becomes current, but is not loaded.
    if (m_queue.size() == 1) m_currentIndex = 0;
    notifyListeners();
}

void AppController::removeFromQueueAt(int index) {
    if (index < 0 || index >= m_queue.size() || index == m_currentIndex) return;
    QList<Track> queue = m_queue;
    queue.removeAt(index);
    replaceQueue(std::move(queue));
    if (index < m_currentIndex) --m_currentIndex;
    notifyListeners();
}

void AppController::clearQueue() {
    if (m_queue.isEmpty()) return;
    const std::optional<Track> current = currentTrack();
    replaceQueue(current ? QList<Track>{*current} : QList<Track>{});
    m_currentIndex = 0;
    notifyListeners();
}

} // namespace velmora
