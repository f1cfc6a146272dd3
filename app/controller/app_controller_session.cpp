/*
 * Restores the saved playback session at start and afterwards saves it when something worth
 * keeping has changed. The restore reads the session, checks it against the library on a worker
 * thread, and takes over settings and possibly the queue without opening media. Playback of the
 * restored track begins only through _resumeRestoredTrack. m_savedMarks links the two halves:
 * while it is empty, _keepSession does nothing.
 */
#include "controller/app_controller.h"

#include <QFileInfo>
#include <QtConcurrent>

#include <qcoro/qcorofuture.h>

#include "controller/session_restore.h"
#include "core/log_categories.h"
#include "library/database/database_service.h"
#include "library/database/playback_session_writer.h"

namespace velmora {

QCoro::Task<> AppController::_restoreSession() {
    QPointer<AppController> self(this);
    // Files named on the command line may be playing already; they keep the queue.
    const int playRequests = m_playRequestCount;
    std::optional<PlaybackSession> saved;
    bool unreadable = false;
    try {
        saved = co_await m_services.database->getPlaybackSession();
    } catch (const DatabaseError& error) {
        qCWarning(logLibrary).noquote() << "The saved playback session could not be read:" << error.what();
        unreadable = true;
    }
    if (!self) co_return;
    if (saved) {
        // The check looks at files on disk, so it runs off this thread; it works on its own copies
        // of session and library, not on members.
        QFuture<PlaybackSession> checking =
            QtConcurrent::run([saved = std::move(*saved), library = m_libraryTracks]() mutable {
                return sessionWithinLibrary(std::move(saved), library,
                                            [](const QString& path) { return QFileInfo(path).isFile(); });
            });
        PlaybackSession session = co_await std::move(checking);
        if (!self) co_return;
        // The waits above let other requests in. The saved queue is taken only if the queue is
        // still empty and no play request was counted since the start.
        _takeSession(std::move(session), m_queue.isEmpty() && m_playRequestCount == playRequests);
        co_await _applyEqualizerToPlayer();
        if (!self) co_return;
    }
    if (unreadable) {
        m_playbackError = kUnreadableSessionMessage;
        notifyListeners();
    }
    // Set last, because this switches saving on; earlier, a half-restored state could replace the
    // stored session.
    m_savedMarks = sessionMarks();
    // Replaced at once, so that the next start does not report it again.
    if (unreadable) m_sessionWriter->save(_session());
}

void AppController::_takeSession(PlaybackSession session, bool withQueue) {
    m_volume = session.volume;
    m_isMuted = session.isMuted;
    m_volumeBeforeMute = session.volumeBeforeMute;
    m_shuffleEnabled = session.shuffleEnabled;
    m_loopMode = session.loopMode;
    if (withQueue && !session.queue.isEmpty()) {
        replaceQueue(std::move(session.queue));
        m_currentIndex = session.currentIndex;
        // An index outside the queue gives no current track, and then no resume position is set.
        if (const std::optional<Track> current = currentTrack()) {
            m_resumeAt = session.position;
            m_position = session.position;
            m_duration = current->duration();
        }
    }
    notifyListeners();
}

QCoro::Task<> AppController::_resumeRestoredTrack() {
    QPointer<AppController> self(this);
    // The position is passed by value, which matters because the load clears m_resumeAt before
    // opening the media. A false result covers failure and replacement by a newer load; neither
    // may start playback here.
    const bool opened = co_await _loadCurrentTrack(m_resumeAt);
    if (self && opened) co_await playSmoothly();
}

PlaybackSession AppController::_session() const {
    return PlaybackSession{
        .queue = m_queue,
        .currentIndex = m_currentIndex,
        .position = m_position,
        .volume = m_volume,
        .isMuted = m_isMuted,
        .volumeBeforeMute = m_volumeBeforeMute,
        .shuffleEnabled = m_shuffleEnabled,
        .loopMode = m_loopMode,
    };
}

// Position is left out on purpose, as it would differ at nearly every comparison during playback;
// the seek counter makes a deliberate jump count as a change.
AppController::SessionMarks AppController::sessionMarks() const {
    return SessionMarks{
        .queueRevision = m_queueRevision,
        .seeks = m_seeks,
        .currentIndex = m_currentIndex,
        .volume = m_volume,
        .isMuted = m_isMuted,
        .volumeBeforeMute = m_volumeBeforeMute,
        .shuffleEnabled = m_shuffleEnabled,
        .loopMode = m_loopMode,
        .isPlaying = m_isPlaying,
    };
}

void AppController::_keepSession() {
    if (!m_savedMarks) return;
    const SessionMarks marks = sessionMarks();
    if (marks == *m_savedMarks) return;
    // A pause is saved like any change; while playing, the tick keeps the position fresh.
    if (marks.isPlaying != m_savedMarks->isPlaying) {
        if (marks.isPlaying)
            m_sessionTick->start();
        else
            m_sessionTick->stop();
    }
    // Remembering the marks makes repeated calls cheap: a volume change is saved once, and the
    // next call with equal marks returns early.
    m_savedMarks = marks;
    m_sessionWriter->save(_session());
}

} // namespace velmora
