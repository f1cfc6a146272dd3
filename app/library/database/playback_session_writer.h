#pragma once

#include <QObject>

#include <optional>

#include <qcoro/qcorotask.h>

#include "records/playback_session.h"

namespace velmora {

class DatabaseService;

// Saves the playback session on the database thread, one write at a time.
// Sessions asked for while a write is under way wait, each newer one
// replacing the one waiting, so changes that come faster than writes end cost
// one write of the newest, and the window's thread never waits on the disk.
class PlaybackSessionWriter : public QObject {
public:
    PlaybackSessionWriter(DatabaseService& database, QObject* parent);

    void save(PlaybackSession session);
    // The last save of the run goes to the database thread at once, behind
    // the write under way, because no event loop may be left to start it
    // later; the library is closed only after it. Later saves are dropped.
    void saveLast(PlaybackSession session);

private:
    QCoro::Task<> writeWaiting();

    DatabaseService& m_database;
    std::optional<PlaybackSession> m_waiting;
    bool m_writing = false;
    bool m_closed = false;
};

} // namespace velmora
