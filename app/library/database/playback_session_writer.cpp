/*
 * Keeps at most one write loop running, which takes the waiting session, saves it and looks again,
 * so a save made during a write only has to leave its session behind.
 */
#include "library/database/playback_session_writer.h"

#include <QPointer>

#include "core/detached_task.h"
#include "core/log_categories.h"
#include "library/database/database_service.h"

namespace velmora {

PlaybackSessionWriter::PlaybackSessionWriter(DatabaseService& database, QObject* parent)
    : QObject(parent), m_database(database) {}

void PlaybackSessionWriter::save(PlaybackSession session) {
    if (m_closed) return;
    m_waiting = std::move(session);
    if (!m_writing) detach(writeWaiting(), "saving the playback session");
}

void PlaybackSessionWriter::saveLast(PlaybackSession session) {
    if (m_closed) return;
    m_closed = true;
    // A session still waiting is older; the loop would write it after this one and replace it.
    m_waiting.reset();
    detach(m_database.savePlaybackSession(std::move(session)), "saving the playback session at the end");
}

QCoro::Task<> PlaybackSessionWriter::writeWaiting() {
    // The writer can be destroyed while a write is awaited, so its members are touched afterwards
    // only if this pointer still holds.
    QPointer<PlaybackSessionWriter> self(this);
    m_writing = true;
    while (self && m_waiting) {
        PlaybackSession session = *std::exchange(m_waiting, std::nullopt);
        try {
            QCoro::Task<> writing = m_database.savePlaybackSession(std::move(session));
            co_await std::move(writing);
        } catch (const DatabaseError& error) {
            // The library reports its own troubles; the next change tries again.
            qCWarning(logLibrary) << "The playback session could not be saved:" << error.what();
        }
    }
    if (self) m_writing = false;
}

} // namespace velmora
