/*
 * Turns each library operation into a job for the database thread and returns a task that finishes
 * with the job's outcome. The job is posted before the method returns, awaited or not, so
 * operations run in the order they were called, and each job owns its arguments because the
 * caller's may be gone when it runs. Records travel as rows of named columns: insertRow builds a
 * bound statement from one, and the records' fromMap reads one back. What a job throws reaches the
 * awaiting caller as DatabaseError.
 */
#include "library/database/database_service.h"

#include <QDateTime>
#include <QFuture>
#include <QStringList>
#include <QVariantList>

#include <optional>

#include <qcoro/qcorofuture.h>

#include <utility>

#include "records/date_time_text.h"
#include "platform/app_paths.h"
#include "library/database/database_connection.h"
#include "library/database/database_worker.h"

namespace velmora {

namespace {

// Resumes the caller on its own thread once the database thread is done.
template <typename T>
QCoro::Task<T> completion(QFuture<T> future) {
    // The future is a by-value parameter, so it lives in the coroutine's frame for as long as the
    // wait lasts; a reference to the caller's temporary would dangle after the first suspension.
    co_return co_await future;
}

// The n-th entry of values belongs to the n-th question mark in text, so the two must be built and
// passed on together.
struct BoundStatement {
    QString text;
    QVariantList values;
};

// "INSERT <verb> INTO table (columns of the row) VALUES (?, …)<tail>", the
// columns in the order the record writes them. Only column names, which the
// records fix, become statement text; every value is bound.
BoundStatement insertRow(const QString& verb, const QString& table, const RecordRow& row, const QString& tail = {}) {
    // A row of id = "a1" and title = "Dawn" with the verb INSERT gives "INSERT INTO tracks (id,
    // title) VALUES (?, ?)" and the values "a1", "Dawn". One loop fills all three lists, which
    // keeps names, marks and values aligned.
    QStringList columns;
    QStringList placeholders;
    BoundStatement statement;
    for (const auto& [column, value] : row) {
        columns.append(column);
        placeholders.append(QStringLiteral("?"));
        statement.values.append(value);
    }
    // The parts go in through one arg call, which replaces them in a single pass, so a percent
    // sign inside a part is not taken for a placeholder.
    statement.text =
        QStringLiteral("%1 INTO %2 (%3) VALUES (%4)%5")
            .arg(verb, table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")), tail);
    return statement;
}

// A rescan knows the file better than the stored row does, but not what the
// user did with the track: the favourite mark and the added date stay. A
// length the file itself gives replaces the stored one (the file may have been
// replaced); without one, a length that playback already found stays.
QString keepUserFieldsOnConflict(const RecordRow& row) {
    // A row of id, title and is_favorite gives " ON CONFLICT(id) DO UPDATE SET title =
    // excluded.title", where "excluded" is SQLite's name for the row that could not be inserted. A
    // track not yet stored meets no conflict, so its favourite mark and added date are stored as
    // the row gives them.
    QStringList assignments;
    for (const QString& column : row.keys()) {
        if (column == QLatin1String("id") || column == QLatin1String("is_favorite") ||
            column == QLatin1String("added_at"))
            continue;
        // With 215 stored, an incoming 0 leaves 215 and an incoming 180 replaces it. An incoming
        // NULL also leaves 215, as NULL > 0 is not true.
        if (column == QLatin1String("duration_seconds"))
            assignments.append(
                QStringLiteral("duration_seconds = CASE WHEN excluded.duration_seconds > 0 "
                               "THEN excluded.duration_seconds ELSE tracks.duration_seconds END"));
        else
            assignments.append(QStringLiteral("%1 = excluded.%1").arg(column));
    }
    return QStringLiteral(" ON CONFLICT(id) DO UPDATE SET ") + assignments.join(QStringLiteral(", "));
}

// OR REPLACE removes the stored row that shares a unique key and inserts the new one, so nothing
// of the old row survives: a column the record leaves out falls back to its default.
const QString kInsertOrReplace = QStringLiteral("INSERT OR REPLACE");

} // namespace

DatabaseService& DatabaseService::instance() {
    // Never destroyed: the library stays open for the whole run of the program,
    // and the program's entry closes it once its event loop has ended, so that
    // no statement is cut off while the process tears down its libraries.
    static DatabaseService* const service =
        new DatabaseService(applicationSupportDirectory() + QStringLiteral("/velmora_db"));
    return *service;
}

DatabaseService::DatabaseService(QString directory) : m_worker(std::make_unique<Worker>(std::move(directory))) {}

// Defined here, where Worker is a complete type, as unique_ptr needs that to delete it; deleting
// the worker also stops it and waits for its thread.
DatabaseService::~DatabaseService() = default;

QString DatabaseService::filePath() const { return m_worker->filePath(); }

// Blocks the calling thread until the jobs posted earlier have run; a second call does nothing.
void DatabaseService::close() { m_worker->stop(); }

QCoro::Task<QList<Track>> DatabaseService::getAllTracks() {
    return completion(m_worker->post<QList<Track>>([](DatabaseConnection& connection) {
        return connection.mapRows<Track>(QStringLiteral("SELECT * FROM tracks ORDER BY added_at DESC"),
                                         &Track::fromMap);
    }));
}

// Overwrites the stored row, favourite mark and added date included, with what the track holds;
// upsertIndexedTracks is the one that spares them.
QCoro::Task<> DatabaseService::upsertTrack(Track track) {
    return completion(m_worker->post<void>([track = std::move(track)](DatabaseConnection& connection) {
        const BoundStatement insert = insertRow(kInsertOrReplace, QStringLiteral("tracks"), track.toMap());
        connection.execute(insert.text, insert.values);
    }));
}

QCoro::Task<> DatabaseService::upsertIndexedTrack(Track track) {
    return upsertIndexedTracks({std::move(track)});
}

QCoro::Task<> DatabaseService::upsertIndexedTracks(QList<Track> tracks) {
    return completion(m_worker->post<void>([tracks = std::move(tracks)](DatabaseConnection& connection) {
        connection.executeTogether([&] {
            // Two entries with the same id do not clash: the first inserts the row, the second
            // takes the conflict path and updates it.
            for (const Track& track : tracks) {
                // The conflict clause is made from this same row, so it assigns just columns that
                // the insert lists.
                const RecordRow row = track.toMap();
                const BoundStatement upsert =
                    insertRow(QStringLiteral("INSERT"), QStringLiteral("tracks"), row, keepUserFieldsOnConflict(row));
                connection.execute(upsert.text, upsert.values);
            }
        });
    }));
}

// Sets the mark to the given value rather than flipping it, so repeating a call changes nothing
// more. An id that is not stored matches no row.
QCoro::Task<> DatabaseService::toggleFavorite(QString trackId, bool isFavorite) {
    return completion(m_worker->post<void>([trackId = std::move(trackId), isFavorite](DatabaseConnection& connection) {
        connection.execute(QStringLiteral("UPDATE tracks SET is_favorite = ? WHERE id = ?"),
                           {isFavorite ? 1 : 0, trackId});
    }));
}

// The statement addresses the tracks table alone; a playlist's own list of ids is not edited here.
QCoro::Task<> DatabaseService::deleteTrack(QString trackId) {
    return completion(m_worker->post<void>([trackId = std::move(trackId)](DatabaseConnection& connection) {
        connection.execute(QStringLiteral("DELETE FROM tracks WHERE id = ?"), {trackId});
    }));
}

QCoro::Task<> DatabaseService::deleteTracks(QStringList trackIds) {
    return completion(m_worker->post<void>([trackIds = std::move(trackIds)](DatabaseConnection& connection) {
        connection.executeTogether([&] {
            // One bound id per statement, so a long list does not run into SQLite's limit on
            // parameters.
            for (const QString& id : trackIds) connection.execute(QStringLiteral("DELETE FROM tracks WHERE id = ?"), {id});
        });
    }));
}

// The prefix is plain text, not a folder: "/music/a" has 8 characters and matches "/music/a/x.mp3"
// but also "/music/ab/x.mp3". A caller that means one folder has to end the prefix with a
// separator. It is bound twice, once for its length and once for the comparison.
QCoro::Task<QHash<QString, IndexedFile>> DatabaseService::getIndexedFiles(QString pathPrefix) {
    return completion(
        m_worker->post<QHash<QString, IndexedFile>>([pathPrefix = std::move(pathPrefix)](DatabaseConnection& connection) {
            // Keyed by path, so if two rows name the same file, the one read later replaces the
            // other.
            QHash<QString, IndexedFile> files;
            // A prefix compared as text, so that no character of a path acts as a pattern.
            connection.forEachRow(
                QStringLiteral("SELECT id, local_file_path, file_size_bytes, file_modified_ms FROM tracks "
                               "WHERE source = 'device' AND substr(local_file_path, 1, length(?)) = ?"),
                [&files](const RecordRow& row) {
                    const std::optional<QString> path = row.text(QStringLiteral("local_file_path"));
                    const std::optional<QString> id = row.text(QStringLiteral("id"));
                    if (!path || !id) return;
                    // A size or time that is not stored counts as 0, so callers cannot tell it
                    // from a stored 0.
                    files.insert(*path, IndexedFile{
                                            .trackId = *id,
                                            .sizeBytes = row.wholeNumber(QStringLiteral("file_size_bytes")).value_or(0),
                                            .modifiedMs = row.wholeNumber(QStringLiteral("file_modified_ms")).value_or(0),
                                        });
                },
                {pathPrefix, pathPrefix});
            return files;
        }));
}

QCoro::Task<> DatabaseService::forgetIndexedFileStamps() {
    return completion(m_worker->post<void>([](DatabaseConnection& connection) {
        // Zero is also what getIndexedFiles reports for a missing time, so a forgotten stamp looks
        // like one that was not recorded. The stored size stays as it is.
        connection.execute(QStringLiteral("UPDATE tracks SET file_modified_ms = 0 WHERE source = 'device'"));
    }));
}

QCoro::Task<QStringList> DatabaseService::getCoverPaths() {
    return completion(m_worker->post<QStringList>([](DatabaseConnection& connection) {
        // Tracks that share a cover, such as those of one album, yield its path once because of
        // the DISTINCT.
        QStringList paths;
        connection.forEachRow(
            QStringLiteral("SELECT DISTINCT local_cover_path FROM tracks WHERE local_cover_path IS NOT NULL"),
            [&paths](const RecordRow& row) {
                if (const auto path = row.text(QStringLiteral("local_cover_path"))) paths.append(*path);
            });
        return paths;
    }));
}

QCoro::Task<QList<PlaylistModel>> DatabaseService::getAllPlaylists() {
    return completion(m_worker->post<QList<PlaylistModel>>([](DatabaseConnection& connection) {
        QList<PlaylistModel> playlists;
        connection.forEachRow(QStringLiteral("SELECT * FROM playlists ORDER BY created_at DESC"),
                              [&playlists](const RecordRow& row) { playlists.append(PlaylistModel::fromMap(row)); });
        return playlists;
    }));
}

QCoro::Task<> DatabaseService::upsertPlaylist(PlaylistModel playlist) {
    return completion(m_worker->post<void>([playlist = std::move(playlist)](DatabaseConnection& connection) {
        const BoundStatement insert = insertRow(kInsertOrReplace, QStringLiteral("playlists"), playlist.toMap());
        connection.execute(insert.text, insert.values);
    }));
}

QCoro::Task<bool> DatabaseService::appendTrackToPlaylist(QString playlistId, QString trackId) {
    return completion(m_worker->post<bool>(
        [playlistId = std::move(playlistId), trackId = std::move(trackId)](DatabaseConnection& connection) {
            // Reading, checking and writing happen inside one job, and jobs run one after another,
            // so two appends to the same playlist cannot both start from the old list and lose an
            // id.
            std::optional<PlaylistModel> stored;
            // Playlists are few; matching here keeps the id out of the statement.
            connection.forEachRow(QStringLiteral("SELECT * FROM playlists"), [&](const RecordRow& row) {
                if (row.value(QStringLiteral("id")).toString() == playlistId) stored = PlaylistModel::fromMap(row);
            });
            if (!stored || stored->trackIds().contains(trackId)) return false;
            // Appending c to [a, b] stores [a, b, c]; appending b would already have returned
            // false above, without a write.
            QStringList members = stored->trackIds();
            members.append(trackId);
            // The playlist's full row is written back, not just its ids, since the replace keeps
            // nothing of the stored one.
            const BoundStatement insert =
                insertRow(kInsertOrReplace, QStringLiteral("playlists"), stored->copyWith(members).toMap());
            connection.execute(insert.text, insert.values);
            return true;
        }));
}

QCoro::Task<> DatabaseService::deletePlaylist(QString playlistId) {
    return completion(m_worker->post<void>([playlistId = std::move(playlistId)](DatabaseConnection& connection) {
        connection.execute(QStringLiteral("DELETE FROM playlists WHERE id = ?"), {playlistId});
    }));
}

QCoro::Task<QStringList> DatabaseService::getWatchedFolders() {
    return completion(m_worker->post<QStringList>([](DatabaseConnection& connection) {
        QStringList paths;
        connection.forEachRow(
            QStringLiteral("SELECT * FROM watched_folders ORDER BY added_at DESC"),
            [&paths](const RecordRow& row) { paths.append(row.value(QStringLiteral("path")).toString()); });
        return paths;
    }));
}

QCoro::Task<> DatabaseService::addWatchedFolder(QString path) {
    // The moment of the call, not of the statement, is when the user added it.
    const RecordRow row{{QStringLiteral("path"), path},
                        {QStringLiteral("added_at"), toIsoLocalText(QDateTime::currentDateTime())}};
    return completion(m_worker->post<void>([row](DatabaseConnection& connection) {
        const BoundStatement insert = insertRow(kInsertOrReplace, QStringLiteral("watched_folders"), row);
        connection.execute(insert.text, insert.values);
    }));
}

// The path has to be spelled as it was when added: neither method normalises it.
QCoro::Task<> DatabaseService::removeWatchedFolder(QString path) {
    return completion(m_worker->post<void>([path = std::move(path)](DatabaseConnection& connection) {
        connection.execute(QStringLiteral("DELETE FROM watched_folders WHERE path = ?"), {path});
    }));
}

QCoro::Task<std::optional<PlaybackSession>> DatabaseService::getPlaybackSession() {
    return completion(m_worker->post<std::optional<PlaybackSession>>([](DatabaseConnection& connection) {
        // Stays empty when the table has no row. With several, the one read last would win, and
        // the statement sets no order, so a definite result relies on the table holding a single
        // row.
        std::optional<PlaybackSession> session;
        connection.forEachRow(QStringLiteral("SELECT * FROM playback_session"),
                              [&session](const RecordRow& row) { session = PlaybackSession::fromMap(row); });
        return session;
    }));
}

QCoro::Task<> DatabaseService::savePlaybackSession(PlaybackSession session) {
    return completion(m_worker->post<void>([session = std::move(session)](DatabaseConnection& connection) {
        // Calling toMap inside the job is what puts the conversion on the database thread; done
        // before the post, it would cost the caller that time.
        const BoundStatement insert = insertRow(kInsertOrReplace, QStringLiteral("playback_session"), session.toMap());
        connection.execute(insert.text, insert.values);
    }));
}

} // namespace velmora
