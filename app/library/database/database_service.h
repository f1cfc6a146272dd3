#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "records/indexed_file.h"
#include "records/playback_session.h"
#include "records/playlist_model.h"
#include "records/track.h"

namespace velmora {

// A statement or the opening of the library file failed; the message says why.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The library database: one SQLite file, one connection that lives on its own
// thread. Every operation runs its statement there and completes on the
// caller's (UI) thread; failures arrive as DatabaseError.
class DatabaseService {
public:
    // The process-wide service over "<application support>/velmora_db/velmora_library.db".
    static DatabaseService& instance();

    // A service over "<directory>/velmora_library.db", for tests and tools.
    explicit DatabaseService(QString directory);
    ~DatabaseService();
    DatabaseService(const DatabaseService&) = delete;
    DatabaseService& operator=(const DatabaseService&) = delete;

    QString filePath() const;

    // Lets the statements already asked for finish, then closes the file;
    // anything asked for later fails with DatabaseError.
    void close();

    QCoro::Task<QList<Track>> getAllTracks();
    QCoro::Task<> upsertTrack(Track track);
    // Stores a track found by a folder scan or an import: a row already stored
    // under the same id keeps its favourite mark, its known length and its added date.
    QCoro::Task<> upsertIndexedTrack(Track track);
    // Stores the tracks one after another in one trip to the database thread
    // and one commit. The first row that cannot be stored ends the job with
    // its error; the rows before it stay stored.
    QCoro::Task<> upsertIndexedTracks(QList<Track> tracks);
    QCoro::Task<> toggleFavorite(QString trackId, bool isFavorite);
    QCoro::Task<> deleteTrack(QString trackId);
    // Deletes the tracks in one trip to the database thread and one commit.
    QCoro::Task<> deleteTracks(QStringList trackIds);

    // The indexed device files whose stored path starts with `pathPrefix`, by that path.
    QCoro::Task<QHash<QString, IndexedFile>> getIndexedFiles(QString pathPrefix);
    // Makes every indexed device file count as changed, so the next scan reads each again.
    QCoro::Task<> forgetIndexedFileStamps();
    // Every picture file a track names.
    QCoro::Task<QStringList> getCoverPaths();

    QCoro::Task<QList<PlaylistModel>> getAllPlaylists();
    QCoro::Task<> upsertPlaylist(PlaylistModel playlist);
    // Adds a track id at the end of a stored playlist, reading and writing
    // the row in one step; false when no such playlist is stored or it
    // already lists the id.
    QCoro::Task<bool> appendTrackToPlaylist(QString playlistId, QString trackId);
    QCoro::Task<> deletePlaylist(QString playlistId);

    QCoro::Task<QStringList> getWatchedFolders();
    QCoro::Task<> addWatchedFolder(QString path);
    QCoro::Task<> removeWatchedFolder(QString path);

    // The session saved last; none when there is none. A saved session that
    // cannot be read fails with DatabaseError, as the library file would.
    QCoro::Task<std::optional<PlaybackSession>> getPlaybackSession();
    // Replaces the saved session. The queue's records become text on the
    // database thread, so a long queue costs the caller nothing.
    QCoro::Task<> savePlaybackSession(PlaybackSession session);

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;
};

} // namespace velmora
