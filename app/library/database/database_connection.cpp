#include "library/database/database_connection.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <utility>

#include "library/database/database_service.h"
#include "library/database/sqlite_rows.h"

namespace velmora {

namespace {

const QString kFileName = QStringLiteral("velmora_library.db");
// Statement texts are made from the records' fixed column lists, so a handful
// cover everything; the bound keeps an unexpected variety from piling up.
constexpr qsizetype kMaxPreparedStatements = 64;

// Version 1 of the library. The column texts are what every existing library
// file already holds, so they never change here.
const QStringList kCreateTables = {
    QStringLiteral("CREATE TABLE tracks (id TEXT PRIMARY KEY, title TEXT NOT NULL, "
                   "artist TEXT NOT NULL, album TEXT NOT NULL, "
                   "duration_seconds INTEGER NOT NULL, source TEXT NOT NULL, "
                   "local_file_path TEXT, local_cover_path TEXT, youtube_video_id TEXT, "
                   "thumbnail_url TEXT, audio_format TEXT NOT NULL, "
                   "bitrate_kbps INTEGER NOT NULL, file_size_bytes INTEGER NOT NULL, "
                   "is_favorite INTEGER NOT NULL DEFAULT 0, added_at TEXT NOT NULL)"),
    QStringLiteral("CREATE TABLE playlists (id TEXT PRIMARY KEY, name TEXT NOT NULL, "
                   "description TEXT NOT NULL, track_ids_json TEXT NOT NULL, "
                   "created_at TEXT NOT NULL)"),
    QStringLiteral("CREATE TABLE watched_folders (path TEXT PRIMARY KEY, "
                   "added_at TEXT NOT NULL)"),
};

// Each later version is a list of steps from the one before it. A step only
// adds, with defaults that read as "unknown", so every row an older file
// holds reads back the same and older code can still read the file.
const QList<QStringList> kUpgrades = {
    // Version 2: what the file's tags say, and when the indexed file last changed.
    {
        QStringLiteral("ALTER TABLE tracks ADD COLUMN track_number INTEGER NOT NULL DEFAULT 0"),
        QStringLiteral("ALTER TABLE tracks ADD COLUMN year INTEGER NOT NULL DEFAULT 0"),
        QStringLiteral("ALTER TABLE tracks ADD COLUMN genre TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE tracks ADD COLUMN file_modified_ms INTEGER NOT NULL DEFAULT 0"),
    },
    // Version 3: the playback session the next start resumes, one row at most.
    {
        QStringLiteral("CREATE TABLE playback_session (id INTEGER PRIMARY KEY CHECK (id = 1), "
                       "queue_json TEXT NOT NULL, current_index INTEGER NOT NULL, "
                       "position_ms INTEGER NOT NULL, volume REAL NOT NULL, is_muted INTEGER NOT NULL, "
                       "volume_before_mute REAL NOT NULL, shuffle_enabled INTEGER NOT NULL, "
                       "loop_mode TEXT NOT NULL)"),
    },
};
const int kSchemaVersion = 1 + int(kUpgrades.size());

[[noreturn]] void fail(const QString& what, const QSqlError& error) {
    throw DatabaseError((what + QStringLiteral(": ") + error.text()).toStdString());
}

// Qt's driver writes a default-constructed QString as NULL, which a NOT NULL
// column rejects; a record's empty text (a playlist without a description) is
// still text. Only a value the record left out altogether stands for NULL.
QVariant bindable(const QVariant& value) {
    if (!value.isNull() && value.typeId() == QMetaType::QString && value.toString().isNull()) return QStringLiteral("");
    return value;
}

QSqlQuery run(const QSqlDatabase& database, const QString& statement, const QVariantList& values) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(statement)) fail(statement, query.lastError());
    for (const QVariant& value : values) query.addBindValue(bindable(value));
    if (!query.exec()) fail(statement, query.lastError());
    return query;
}

} // namespace

DatabaseConnection::DatabaseConnection(QString directory, QString connectionName)
    : m_directory(std::move(directory)), m_connectionName(std::move(connectionName)) {}

QString DatabaseConnection::filePath() const { return QDir(m_directory).filePath(kFileName); }

void DatabaseConnection::execute(const QString& statement, const QVariantList& values) {
    QSqlQuery& query = prepared(statement);
    for (qsizetype i = 0; i < values.size(); ++i) query.bindValue(int(i), bindable(values.at(i)));
    const bool done = query.exec();
    // Resetting the statement releases what it holds of the file.
    query.finish();
    if (!done) fail(statement, query.lastError());
}

void DatabaseConnection::executeTogether(const std::function<void()>& work) {
    QSqlDatabase& connection = database();
    if (!connection.transaction()) fail(QStringLiteral("cannot begin a transaction"), connection.lastError());
    std::exception_ptr failure;
    try {
        work();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!connection.commit()) {
        const QSqlError error = connection.lastError();
        connection.rollback();
        fail(QStringLiteral("cannot commit"), error);
    }
    if (failure) std::rethrow_exception(failure);
}

QSqlQuery& DatabaseConnection::prepared(const QString& statement) {
    QSqlDatabase& connection = database();
    if (auto found = m_prepared.find(statement); found != m_prepared.end()) return *found;
    if (m_prepared.size() >= kMaxPreparedStatements) m_prepared.clear();
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (!query.prepare(statement)) fail(statement, query.lastError());
    return *m_prepared.insert(statement, std::move(query));
}

void DatabaseConnection::forEachBatch(const QString& statement, const std::function<void(RowBatch&&)>& onBatch,
                                      const QStringList& texts) {
    SqliteRows rows(database(), statement, texts);
    const QStringList columns = rows.columnNames();
    RowBatch batch(columns);
    while (rows.next()) {
        rows.copyRowInto(batch);
        if (batch.rowCount() == kRowsPerBatch) onBatch(std::exchange(batch, RowBatch(columns)));
    }
    if (batch.rowCount() > 0) onBatch(std::move(batch));
}

void DatabaseConnection::forEachRow(const QString& statement, const std::function<void(const RecordRow&)>& onRow,
                                    const QStringList& texts) {
    forEachBatch(statement, [&onRow](RowBatch&& batch) { batch.forEachRow(onRow); }, texts);
}

void DatabaseConnection::close() {
    m_prepared.clear();
    if (m_database.isOpen()) m_database.close();
    // Qt refuses to remove a connection while a handle to it is still held.
    m_database = QSqlDatabase();
    if (QSqlDatabase::contains(m_connectionName)) QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase& DatabaseConnection::database() {
    if (!m_database.isValid()) open();
    return m_database;
}

// Either leaves an open, ready connection or none at all, so that the next
// operation simply tries again. The file itself is only ever written through
// SQLite: something that is not a library is reported, never replaced.
void DatabaseConnection::open() {
    if (!QDir().mkpath(m_directory))
        throw DatabaseError(("cannot create the library folder " + m_directory).toStdString());

    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    try {
        if (!m_database.isValid()) fail(QStringLiteral("SQLite is not available"), m_database.lastError());
        m_database.setDatabaseName(filePath());
        if (!m_database.open()) fail(QStringLiteral("cannot open ") + filePath(), m_database.lastError());
        upgradeSchema();
        chooseJournal();
    } catch (...) {
        close();
        throw;
    }
}

// Write-ahead logging with normal syncing: a commit no longer waits for the
// disk, and a program that dies keeps every committed row (a power cut may
// lose the last few, never the file). A file system without shared memory
// keeps the rollback journal, which is just slower.
void DatabaseConnection::chooseJournal() {
    run(m_database, QStringLiteral("PRAGMA journal_mode=WAL"), {});
    run(m_database, QStringLiteral("PRAGMA synchronous=NORMAL"), {});
}

// SQLite only reads the header on the first statement, so asking for the
// version is also what tells a library apart from any other file. Version 0 is
// a file SQLite has just made (or an empty one); it gets the first tables, and
// every version below ours the steps after it, all in one transaction, so a
// file is never left half upgraded. Versions above ours are left alone.
void DatabaseConnection::upgradeSchema() {
    QSqlQuery version = run(m_database, QStringLiteral("PRAGMA user_version"), {});
    if (!version.next()) fail(QStringLiteral("cannot read the library version"), version.lastError());
    const int found = version.value(0).toInt();
    version.finish();
    if (found >= kSchemaVersion || found < 0) return;

    if (!m_database.transaction()) fail(QStringLiteral("cannot upgrade the library tables"), m_database.lastError());
    try {
        if (found == 0)
            for (const QString& statement : kCreateTables) run(m_database, statement, {});
        for (int step = std::max(found, 1); step < kSchemaVersion; ++step)
            for (const QString& statement : kUpgrades.at(step - 1)) run(m_database, statement, {});
        run(m_database, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion), {});
    } catch (...) {
        m_database.rollback();
        throw;
    }
    if (!m_database.commit()) fail(QStringLiteral("cannot upgrade the library tables"), m_database.lastError());
}

} // namespace velmora
