/*
 * Runs the database service on real SQLite files in a temporary folder and checks both what it
 * returns and what is on disk. Its operations hand back tasks, which waitForOutcome turns into a
 * value or a thrown DatabaseError. The fixture builds the service at the first db() call; a test
 * that resets it and calls db() again acts out a restart on the same file. RawFile looks at that
 * file from outside, plants rows or holds a lock, and so needs the folder and tables to exist
 * first: either the service has run an operation, or the test has made them itself.
 */
#include "records/playlist_model.h"
#include "records/track.h"
#include "platform/app_paths.h"
#include "library/database/database_service.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/qt_printing.h"
#include "support/wait_for_outcome.h"
#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>

namespace velmora {
namespace {

using testing::waitForOutcome;

// A second, plain connection to the same file, to look at what was really
// stored and to plant rows the service would never write.
class RawFile {
public:
    // Connection names are shared by the whole process, and adding a name already in use replaces
    // that connection. The random number keeps several of these objects apart.
    explicit RawFile(const QString& path)
        : m_name(QStringLiteral("raw_%1").arg(QRandomGenerator::global()->generate())) {
        m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_database.setDatabaseName(path);
        m_database.open();
    }
    // The member handle is swapped for an empty one before removeDatabase, because Qt expects no
    // copy of the connection to be left when it is removed.
    ~RawFile() {
        m_database.close();
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    // Values are bound by position, the first to the first "?". A failure is recorded with its
    // statement and the test goes on.
    void exec(const QString& statement, const QVariantList& values = {}) {
        QSqlQuery query(m_database);
        query.prepare(statement);
        for (const QVariant& value : values) query.addBindValue(value);
        EXPECT_TRUE(query.exec()) << statement.toStdString();
    }

    // Gives one value per row in the order of the query; a failed query is recorded and gives an
    // empty list.
    QVariantList firstColumn(const QString& statement) {
        QSqlQuery query(m_database);
        EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
        QVariantList values;
        while (query.next()) values.append(query.value(0));
        return values;
    }

private:
    QString m_name;
    QSqlDatabase m_database;
};

// A moment in March 2024, ordered by day and then by minute. The 250 ms are there so that a date
// stored without its milliseconds would not compare equal.
QDateTime at(int day, int minute = 0) { return QDateTime(QDate(2024, 3, day), QTime(10, minute, 0, 250)); }

// The id and date given as arguments replace whatever `fields` holds for them; the rest keeps its
// default unless named.
Track track(const QString& id, const QDateTime& addedAt, TrackFields fields = {}) {
    fields.id = id;
    fields.addedAt = addedAt;
    return Track(std::move(fields));
}

QStringList idsOf(const QList<Track>& tracks) {
    QStringList ids;
    for (const Track& t : tracks) ids.append(t.id());
    return ids;
}

// Compares records by the columns they are stored as. The key lists come first, so a column
// present on one side only is noticed, and each difference is reported under its column name.
void expectSameRow(const Track& actual, const Track& expected) {
    const RecordRow a = actual.toMap();
    const RecordRow e = expected.toMap();
    ASSERT_EQ(a.keys(), e.keys());
    for (const QString& key : e.keys()) EXPECT_EQ(a.value(key), e.value(key)) << key.toStdString();
}

// Gives each test its own temporary root and a service that does not exist until it is asked for.
class Database : public ::testing::Test {
protected:
    // Two levels below the temporary root, neither of them made here, so the service has to create
    // the whole path.
    QString folder() const { return m_root.filePath(QStringLiteral("support/velmora_db")); }
    QString file() const { return folder() + QStringLiteral("/velmora_library.db"); }
    // Builds the service on demand, which is also how a test reopens the library after
    // m_service.reset().
    DatabaseService& db() {
        if (!m_service) m_service = std::make_unique<DatabaseService>(folder());
        return *m_service;
    }

    // Declared before the service and so destroyed after it: the database is closed before its
    // folder is deleted.
    QTemporaryDir m_root;
    std::unique_ptr<DatabaseService> m_service;
};

TEST_F(Database, FirstStartCreatesFolderFileAndEmptyTables) {
    ASSERT_FALSE(QDir(folder()).exists());
    EXPECT_EQ(db().filePath(), file());
    EXPECT_FALSE(QDir(folder()).exists()) << "nothing is opened before the first operation";

    EXPECT_TRUE(waitForOutcome(db().getAllTracks()).isEmpty());
    EXPECT_TRUE(waitForOutcome(db().getAllPlaylists()).isEmpty());
    EXPECT_TRUE(waitForOutcome(db().getWatchedFolders()).isEmpty());

    ASSERT_TRUE(QFile::exists(file()));
    RawFile raw(file());
    // SQLite keeps the text of each CREATE TABLE, so the comparison is exact down to the spacing.
    // Ordering by rowid lists the tables as they were created.
    const QVariantList schema =
        raw.firstColumn(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    // The session table allows only the id 1, which limits it to a single row. A new column has to
    // be added here as well as to the upgrade of older files.
    const QVariantList expected = {
        QStringLiteral("CREATE TABLE tracks (id TEXT PRIMARY KEY, title TEXT NOT NULL, artist TEXT NOT NULL, "
                       "album TEXT NOT NULL, duration_seconds INTEGER NOT NULL, source TEXT NOT NULL, "
                       "local_file_path TEXT, local_cover_path TEXT, youtube_video_id TEXT, thumbnail_url TEXT, "
                       "audio_format TEXT NOT NULL, bitrate_kbps INTEGER NOT NULL, file_size_bytes INTEGER NOT "
                       "NULL, is_favorite INTEGER NOT NULL DEFAULT 0, added_at TEXT NOT NULL, track_number INTEGER "
                       "NOT NULL DEFAULT 0, year INTEGER NOT NULL DEFAULT 0, genre TEXT NOT NULL DEFAULT '', "
                       "file_modified_ms INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE playlists (id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT NOT "
                       "NULL, track_ids_json TEXT NOT NULL, created_at TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE watched_folders (path TEXT PRIMARY KEY, added_at TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE playback_session (id INTEGER PRIMARY KEY CHECK (id = 1), queue_json TEXT NOT "
                       "NULL, current_index INTEGER NOT NULL, position_ms INTEGER NOT NULL, volume REAL NOT NULL, "
                       "is_muted INTEGER NOT NULL, volume_before_mute REAL NOT NULL, shuffle_enabled INTEGER NOT "
                       "NULL, loop_mode TEXT NOT NULL)"),
    };
    EXPECT_EQ(schema, expected);
    // The version is stored in the file itself, so this second connection sees what the service
    // wrote.
    EXPECT_EQ(raw.firstColumn(QStringLiteral("PRAGMA user_version")), QVariantList{3});
    // Commits do not wait for the disk; a killed program still keeps them.
    EXPECT_EQ(raw.firstColumn(QStringLiteral("PRAGMA journal_mode")), QVariantList{QStringLiteral("wal")});
}

// A library written by the first version: its tables without the tag
// columns, one row in each. It opens as it is, gains the columns, and reads
// every row back with the new fields unknown.
TEST_F(Database, ALibraryOfTheFirstVersionIsUpgradedWithEveryRow) {
    // SQLite creates a missing file but not a missing folder, and no service has run yet.
    QDir().mkpath(folder());
    {
        // The scope closes this connection before the service opens the file, so the upgrade finds
        // no other user.
        RawFile raw(file());
        // Run in order: the tables first, then a row in each, and last the version number 1 that
        // marks the file as old. The track row gives 15 values, without the four columns added
        // later.
        for (const char* statement :
             {"CREATE TABLE tracks (id TEXT PRIMARY KEY, title TEXT NOT NULL, artist TEXT NOT NULL, album TEXT NOT "
              "NULL, duration_seconds INTEGER NOT NULL, source TEXT NOT NULL, local_file_path TEXT, local_cover_path "
              "TEXT, youtube_video_id TEXT, thumbnail_url TEXT, audio_format TEXT NOT NULL, bitrate_kbps INTEGER NOT "
              "NULL, file_size_bytes INTEGER NOT NULL, is_favorite INTEGER NOT NULL DEFAULT 0, added_at TEXT NOT NULL)",
              "CREATE TABLE playlists (id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT NOT NULL, "
              "track_ids_json TEXT NOT NULL, created_at TEXT NOT NULL)",
              "CREATE TABLE watched_folders (path TEXT PRIMARY KEY, added_at TEXT NOT NULL)",
              "INSERT INTO tracks VALUES ('device_1', 'Tema', 'Banda', 'Disco', 215, 'device', '/m/t.mp3', NULL, "
              "NULL, NULL, 'MP3', 256, 9, 1, '2024-01-01T00:00:00.000')",
              "INSERT INTO playlists VALUES ('pl_1', 'Lista', '', '[\"device_1\"]', '2024-01-01T00:00:00.000')",
              "INSERT INTO watched_folders VALUES ('/m', '2024-01-01T00:00:00.000')", "PRAGMA user_version = 1"})
            raw.exec(QString::fromUtf8(statement));
    }

    const QList<Track> tracks = waitForOutcome(db().getAllTracks());
    ASSERT_EQ(tracks.size(), 1);
    EXPECT_EQ(tracks[0].title(), "Tema");
    EXPECT_EQ(tracks[0].durationSeconds(), 215);
    EXPECT_TRUE(tracks[0].isFavorite());
    EXPECT_EQ(tracks[0].fileModifiedMs(), 0) << "read again at the next scan";
    EXPECT_EQ(tracks[0].trackNumber(), 0);
    EXPECT_EQ(waitForOutcome(db().getAllPlaylists()).size(), 1);
    EXPECT_EQ(waitForOutcome(db().getWatchedFolders()), QStringList{"/m"});
    // The old file has no session table, yet the question is answered with nothing instead of an
    // error.
    EXPECT_FALSE(waitForOutcome(db().getPlaybackSession())) << "no session was saved in that version";
    RawFile raw(file());
    // The file went from 1 to 3, so the next start finds nothing left to upgrade.
    EXPECT_EQ(raw.firstColumn(QStringLiteral("PRAGMA user_version")), QVariantList{3});
}

// A queue of every kind of record, written and read back whole; a second save replaces the first.
TEST_F(Database, ThePlaybackSessionIsOneRowReadBackWhole) {
    // The quotes in the title test the JSON the queue is stored as: unescaped, they would end the
    // string early.
    Track stream(TrackFields{.id = QStringLiteral("yt_abc"),
                             .title = QStringLiteral("Canción \"en vivo\""),
                             .durationSeconds = 215,
                             .source = TrackSource::YouTubeStream,
                             .youtubeVideoId = QStringLiteral("abc"),
                             .thumbnailUrl = QStringLiteral("https://i.ytimg.com/vi/abc/hq.jpg")});
    const PlaybackSession saved{.queue = {track(QStringLiteral("device_1"), at(1)), stream},
                                .currentIndex = 1,
                                .position = std::chrono::milliseconds(40'250),
                                .volume = 0.0,
                                .isMuted = true,
                                .volumeBeforeMute = 0.6,
                                .shuffleEnabled = true,
                                .loopMode = LoopMode::One};
    // Stores an empty session first, so every value read below must come from the second save and
    // no second row may appear.
    waitForOutcome(db().savePlaybackSession(PlaybackSession{}));
    waitForOutcome(db().savePlaybackSession(saved));

    const PlaybackSession read = waitForOutcome(db().getPlaybackSession()).value();
    // Stops the test before the loop if the sizes differ, since the loop indexes both queues by
    // the same number.
    ASSERT_EQ(read.queue.size(), 2);
    for (qsizetype i = 0; i < read.queue.size(); ++i)
        for (const auto& [column, value] : saved.queue[i].toMap())
            EXPECT_EQ(read.queue[i].toMap().value(column), value) << qPrintable(column);
    EXPECT_EQ(read.currentIndex, 1);
    // The 250 ms would be lost if positions were kept in whole seconds.
    EXPECT_EQ(read.position, std::chrono::milliseconds(40'250));
    EXPECT_EQ(read.volume, 0.0);
    EXPECT_TRUE(read.isMuted);
    // An exact comparison is right here: SQLite stores a REAL as the same 8-byte number, so 0.6
    // returns bit for bit.
    EXPECT_EQ(read.volumeBeforeMute, 0.6);
    EXPECT_TRUE(read.shuffleEnabled);
    EXPECT_EQ(read.loopMode, LoopMode::One);
    RawFile raw(file());
    EXPECT_EQ(raw.firstColumn(QStringLiteral("SELECT count(*) FROM playback_session")), QVariantList{1});
}

TEST_F(Database, ReopeningAnExistingLibraryKeepsItsRows) {
    waitForOutcome(db().upsertTrack(track(QStringLiteral("device_1"), at(1))));
    // Destroys the service and with it the connection; the next db() call opens the file again.
    m_service.reset();

    EXPECT_EQ(idsOf(waitForOutcome(db().getAllTracks())), QStringList{QStringLiteral("device_1")});
}

TEST_F(Database, TheProcessWideServiceLivesInTheSupportFolder) {
    // This service does not use the fixture's temporary folder; its path comes from
    // applicationSupportDirectory.
    const QString expected = applicationSupportDirectory() + QStringLiteral("/velmora_db/velmora_library.db");
    EXPECT_EQ(DatabaseService::instance().filePath(), expected);
    EXPECT_EQ(&DatabaseService::instance(), &DatabaseService::instance());
    // The file is created by the first operation, so one has to run before its existence can be
    // checked.
    waitForOutcome(DatabaseService::instance().getWatchedFolders());
    EXPECT_TRUE(QFile::exists(expected));
}

TEST_F(Database, UpsertReplacesTheWholeRowAndReordersByAddedDate) {
    // Filled in with values that the replacement below leaves out, so that a merged row would give
    // itself away.
    const Track first = track(QStringLiteral("vault_a"), at(1),
                              {.title = QStringLiteral("Primera"),
                               .durationSeconds = 200,
                               .source = TrackSource::Vault,
                               .localFilePath = QStringLiteral("/v/a.m4a"),
                               .thumbnailUrl = QStringLiteral("https://img/a.jpg"),
                               .isFavorite = true});
    waitForOutcome(db().upsertTrack(first));
    waitForOutcome(db().upsertTrack(track(QStringLiteral("device_b"), at(2), {.source = TrackSource::Device})));
    // Newest first: day 2 comes before day 1. The replacement is dated day 3, which moves vault_a
    // to the top.
    EXPECT_EQ(idsOf(waitForOutcome(db().getAllTracks())), (QStringList{"device_b", "vault_a"}));

    // Every column comes from the new record, even ones that turn NULL or false.
    const Track replacement = track(QStringLiteral("vault_a"), at(3),
                                    {.title = QStringLiteral("Otra"),
                                     .artist = QStringLiteral("Alguien"),
                                     .durationSeconds = 0,
                                     .source = TrackSource::Vault,
                                     .audioFormat = QStringLiteral("MP3"),
                                     .bitrateKbps = 320,
                                     .fileSizeBytes = 5'000'000'000LL,
                                     .isFavorite = false});
    waitForOutcome(db().upsertTrack(replacement));

    const QList<Track> tracks = waitForOutcome(db().getAllTracks());
    // Still two rows, so the record was replaced and not added a second time.
    ASSERT_EQ(idsOf(tracks), (QStringList{"vault_a", "device_b"}));
    // The path and the thumbnail must be empty again, and the size of 5,000,000,000 bytes must
    // come through whole although it does not fit into 32 bits.
    expectSameRow(tracks[0], replacement);
}

TEST_F(Database, IndexedTrackKeepsWhatTheUserAndPlaybackAddedToTheStoredRow) {
    // Durations in seconds, where 0 means that the length is unknown.
    struct Case {
        const char* name;
        int storedDuration;
        int scannedDuration;
        int expectedDuration;
    };
    // The scanned length wins unless it is 0: 200 and 0 give 200, 200 and 180 give 180, 0 and 180
    // give 180.
    const Case cases[] = {
        {"known length stays", 200, 0, 200},
        {"the file's own length wins over a known one", 200, 180, 180},
        {"unknown length is filled", 0, 180, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the whole row anew for every case, so the result of the previous one does not
        // leak in.
        waitForOutcome(db().upsertTrack(track(QStringLiteral("device_x"), at(1),
                                              {.title = QStringLiteral("Viejo"),
                                               .durationSeconds = c.storedDuration,
                                               .source = TrackSource::Device,
                                               .isFavorite = true})));
        const Track scanned = track(QStringLiteral("device_x"), at(9),
                                    {.title = QStringLiteral("Nuevo"),
                                     .album = QStringLiteral("Disco"),
                                     .durationSeconds = c.scannedDuration,
                                     .source = TrackSource::Device,
                                     .localFilePath = QStringLiteral("/m/x.flac"),
                                     .audioFormat = QStringLiteral("FLAC"),
                                     .fileSizeBytes = 1234,
                                     .isFavorite = false});
        waitForOutcome(db().upsertIndexedTrack(scanned));

        const QList<Track> tracks = waitForOutcome(db().getAllTracks());
        ASSERT_EQ(tracks.size(), 1);
        // The expected row is the scanned one with three exceptions: the duration from the table,
        // the favourite mark that was stored as true, and the first date, day 1 and not day 9.
        TrackFields expected = scanned.fields();
        expected.durationSeconds = c.expectedDuration;
        expected.isFavorite = true;
        expected.addedAt = at(1);
        expectSameRow(tracks[0], Track(expected));
    }
}

TEST_F(Database, ABatchOfIndexedTracksStopsAtTheFirstRowThatCannotBeStored) {
    // Any operation would do; it makes the service create the file and the table the trigger is
    // attached to.
    waitForOutcome(db().getAllTracks());
    {
        RawFile raw(file());
        // Makes one chosen id fail inside SQLite. ABORT undoes only the statement that failed, so
        // rows stored earlier in the batch are not taken back.
        raw.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tracks WHEN NEW.id = 'device_bad' "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    }
    const QList<Track> batch = {track(QStringLiteral("device_a"), at(1)), track(QStringLiteral("device_bad"), at(2)),
                                track(QStringLiteral("device_c"), at(3))};
    EXPECT_THROW(waitForOutcome(db().upsertIndexedTracks(batch)), DatabaseError);
    // The batch is not all or nothing: device_a came before the bad row and stays, device_c came
    // after it and was not tried.
    EXPECT_EQ(idsOf(waitForOutcome(db().getAllTracks())), QStringList{QStringLiteral("device_a")});

    // The same statement, compiled once, goes on storing later rows.
    waitForOutcome(db().upsertIndexedTracks({track(QStringLiteral("device_c"), at(3))}));
    // The stored row and the new one, with day 3 ahead of day 1.
    EXPECT_EQ(idsOf(waitForOutcome(db().getAllTracks())),
              (QStringList{QStringLiteral("device_c"), QStringLiteral("device_a")}));
}

TEST_F(Database, IndexedTrackWithANewIdIsStoredAsGiven) {
    // Marked as a favourite on purpose: with no stored row to keep a mark from, the scanned value
    // must be used.
    const Track scanned = track(QStringLiteral("device_new"), at(4),
                                {.durationSeconds = 61, .source = TrackSource::Device, .isFavorite = true});
    waitForOutcome(db().upsertIndexedTrack(scanned));

    const QList<Track> tracks = waitForOutcome(db().getAllTracks());
    ASSERT_EQ(tracks.size(), 1);
    expectSameRow(tracks[0], scanned);
}

TEST_F(Database, ToggleFavoriteSetsTheGivenValueAndIgnoresUnknownIds) {
    waitForOutcome(db().upsertTrack(track(QStringLiteral("yt_a"), at(1))));

    waitForOutcome(db().toggleFavorite(QStringLiteral("yt_a"), true));
    // Repeated with the same value: despite its name the call sets the mark and does not flip it,
    // so it must still be true.
    waitForOutcome(db().toggleFavorite(QStringLiteral("yt_a"), true));
    EXPECT_TRUE(waitForOutcome(db().getAllTracks())[0].isFavorite());

    waitForOutcome(db().toggleFavorite(QStringLiteral("yt_a"), false));
    EXPECT_FALSE(waitForOutcome(db().getAllTracks())[0].isFavorite());

    // An id that matches no row is no error, and no row may be made for it.
    EXPECT_NO_THROW(waitForOutcome(db().toggleFavorite(QStringLiteral("yt_missing"), true)));
    EXPECT_EQ(idsOf(waitForOutcome(db().getAllTracks())), QStringList{QStringLiteral("yt_a")});
}

TEST_F(Database, WatchedFolderIsListedOnceAndMovesToTheTopWhenAddedAgain) {
    // Dates have millisecond precision; each addition must get a later one.
    const auto addLater = [this](const QString& path) {
        // Spins until the clock shows another millisecond. Two folders added within the same one
        // would have equal dates and no certain order.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        while (QDateTime::currentMSecsSinceEpoch() == now) {
        }
        waitForOutcome(db().addWatchedFolder(path));
    };
    addLater(QStringLiteral("/música/uno"));
    addLater(QStringLiteral("/música/dos"));
    EXPECT_EQ(waitForOutcome(db().getWatchedFolders()), (QStringList{"/música/dos", "/música/uno"}));

    addLater(QStringLiteral("/música/uno"));
    // Adding a known path again renews its date, which brings it to the top without listing it
    // twice.
    EXPECT_EQ(waitForOutcome(db().getWatchedFolders()), (QStringList{"/música/uno", "/música/dos"}));

    waitForOutcome(db().removeWatchedFolder(QStringLiteral("/música/dos")));
    // Removing a path that was never added passes silently.
    waitForOutcome(db().removeWatchedFolder(QStringLiteral("/no/estaba")));
    EXPECT_EQ(waitForOutcome(db().getWatchedFolders()), QStringList{QStringLiteral("/música/uno")});
}

TEST_F(Database, PlaylistsKeepTheirIdsWhenATrackIsDeleted) {
    waitForOutcome(db().upsertTrack(track(QStringLiteral("t1"), at(1))));
    waitForOutcome(db().upsertTrack(track(QStringLiteral("t2"), at(2))));
    waitForOutcome(db().upsertPlaylist(PlaylistModel({.id = QStringLiteral("pl_1"),
                                                      .name = QStringLiteral("Mix"),
                                                      .trackIds = {QStringLiteral("t1"), QStringLiteral("t2")},
                                                      .createdAt = at(1)})));
    waitForOutcome(db().upsertPlaylist(PlaylistModel({.id = QStringLiteral("pl_2"), .createdAt = at(2)})));

    // Only the row in the track table goes. The playlist keeps "t1" in its list, so readers of a
    // playlist must expect ids without a track.
    waitForOutcome(db().deleteTrack(QStringLiteral("t1")));

    EXPECT_EQ(idsOf(waitForOutcome(db().getAllTracks())), QStringList{QStringLiteral("t2")});
    const QList<PlaylistModel> playlists = waitForOutcome(db().getAllPlaylists());
    ASSERT_EQ(playlists.size(), 2);
    // The later creation date comes first, so pl_2 is at index 0.
    EXPECT_EQ(playlists[0].id(), QStringLiteral("pl_2"));
    EXPECT_TRUE(playlists[0].trackIds().isEmpty());
    EXPECT_EQ(playlists[1].trackIds(), (QStringList{"t1", "t2"}));
    RawFile raw(file());
    // Checks the stored text itself: compact JSON, with "[]" for an empty list and not NULL.
    EXPECT_EQ(raw.firstColumn(QStringLiteral("SELECT track_ids_json FROM playlists ORDER BY id")),
              (QVariantList{QStringLiteral("[\"t1\",\"t2\"]"), QStringLiteral("[]")}));

    waitForOutcome(db().deletePlaylist(QStringLiteral("pl_1")));
    EXPECT_EQ(waitForOutcome(db().getAllPlaylists()).size(), 1);
}

TEST_F(Database, ValuesAreBoundNeverSpliced) {
    // Holds both kinds of quotes, a closing bracket and a second statement. Pasted into SQL text,
    // it would end the literal early; as a bound value it is only a string.
    const QString hostile = QStringLiteral("It's \"fine\"'); DROP TABLE tracks; --");
    const Track stored = track(hostile, at(1), {.title = hostile, .artist = QStringLiteral("O'Brien")});
    waitForOutcome(db().upsertTrack(stored));
    // Here the text is used to find a row, so the condition of the update is tested as well as the
    // inserted values.
    waitForOutcome(db().toggleFavorite(hostile, true));
    waitForOutcome(db().addWatchedFolder(hostile));

    const QList<Track> tracks = waitForOutcome(db().getAllTracks());
    ASSERT_EQ(tracks.size(), 1);
    // Equal apart from the favourite mark, which also shows that the row was found by its exact
    // id.
    expectSameRow(tracks[0], stored.copyWith({.isFavorite = true}));
    EXPECT_EQ(waitForOutcome(db().getWatchedFolders()), QStringList{hostile});
}

TEST_F(Database, RowsTheRecordsCannotReadFailTheWholeList) {
    // Creates the tables the rows below are planted in.
    waitForOutcome(db().getAllTracks());
    {
        RawFile raw(file());
        // SQLite accepts NULL in a TEXT primary key, so such a row can exist in a file although a
        // record cannot be made from it.
        raw.exec(
            QStringLiteral("INSERT INTO tracks VALUES (NULL, 't', 'a', 'b', 0, 'vault', NULL, NULL, NULL, "
                           "NULL, 'MP3', 1, 1, 0, '2024-01-01T00:00:00.000', 0, 0, '', 0)"));
        raw.exec(
            QStringLiteral("INSERT INTO playlists VALUES ('pl_1', 'n', '', 'no es json', "
                           "'2024-01-01T00:00:00.000')"));
    }
    // One unreadable row makes the call fail, so the caller does not take a shortened list for the
    // whole library.
    EXPECT_THROW(waitForOutcome(db().getAllTracks()), DatabaseError);
    EXPECT_THROW(waitForOutcome(db().getAllPlaylists()), DatabaseError);
}

// Large tables are read in batches that are converted side by side; the
// list must still hold every row once, newest first, and a bad row in a late
// batch must still fail the whole list.
TEST_F(Database, ALargeLibraryLoadsEveryRowOnceNewestFirst) {
    constexpr int kRows = 10'000;
    waitForOutcome(db().getAllTracks());
    {
        RawFile raw(file());
        // Counts i from 0 to 9999 and builds a row from each. The date grows with i: 2345 gives
        // day 3 and 345 ms, so no two rows share a date and the order is fully determined.
        raw.exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
                           "INSERT INTO tracks SELECT printf('t%05d', i), 'title', 'artist', 'album', i, 'device', "
                           "NULL, NULL, NULL, NULL, 'MP3', 320, 1, 0, "
                           "printf('2024-01-%02dT10:00:00.%03d', 1 + i / 1000, i % 1000), 0, 0, '', 0 FROM n"),
            {kRows});
    }
    const QList<Track> tracks = waitForOutcome(db().getAllTracks());
    ASSERT_EQ(tracks.size(), kRows);
    for (int i = 0; i < kRows; ++i) {
        // Newest first turns the numbering round: place 0 holds t09999 and place 9999 holds
        // t00000.
        const int stored = kRows - 1 - i;
        ASSERT_EQ(tracks[i].id(), QStringLiteral("t%1").arg(stored, 5, 10, QLatin1Char('0'))) << "at " << i;
        // The duration was stored as the same number, so fields mixed up between rows would show
        // even where the ids are right.
        ASSERT_EQ(tracks[i].durationSeconds(), stored);
    }

    {
        RawFile raw(file());
        // Dated 2000, before all others, so it sorts to the end of the list and is met in the last
        // batch.
        raw.exec(
            QStringLiteral("INSERT INTO tracks VALUES (NULL, 't', 'a', 'b', 0, 'vault', NULL, NULL, NULL, "
                           "NULL, 'MP3', 1, 1, 0, '2000-01-01T00:00:00.000', 0, 0, '', 0)"));
    }
    EXPECT_THROW(waitForOutcome(db().getAllTracks()), DatabaseError);
}

TEST_F(Database, SomethingThatIsNotALibraryIsReportedAndLeftAlone) {
    QByteArray noise(4096, '\0');
    // Random content belongs to no known format, and it is kept so that the file can be compared
    // byte by byte afterwards.
    for (char& byte : noise) byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
    // SQLite would take a file starting with its own header for a database.
    noise[0] = 'x';

    struct Case {
        const char* name;
        bool directory;
    };
    for (const Case c : {Case{"random bytes", false}, Case{"a folder", true}}) {
        SCOPED_TRACE(c.name);
        QDir().mkpath(folder());
        if (c.directory) {
            // Puts a folder exactly where the database file should be.
            ASSERT_TRUE(QDir().mkpath(file()));
        } else {
            QFile bad(file());
            ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
            bad.write(noise);
        }

        EXPECT_THROW(waitForOutcome(db().getAllTracks()), DatabaseError);
        // A write after the failed read must fail as well; the first failure must not leave the
        // service believing that it is open.
        EXPECT_THROW(waitForOutcome(db().upsertTrack(track(QStringLiteral("a"), at(1)))), DatabaseError);

        if (c.directory) {
            // Still empty, so nothing was created inside the folder that stood in the way.
            EXPECT_TRUE(QDir(file()).isEmpty());
            ASSERT_TRUE(QDir(file()).removeRecursively());
        } else {
            QFile bad(file());
            ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
            // The service must not overwrite a file it cannot read, as it may belong to something
            // else.
            EXPECT_EQ(bad.readAll(), noise);
            bad.close();
            ASSERT_TRUE(bad.remove());
        }
        // No half-open connection stays behind: once the path is free, the same
        // service opens a fresh library.
        waitForOutcome(db().upsertTrack(track(QStringLiteral("a"), at(1))));
        EXPECT_EQ(waitForOutcome(db().getAllTracks()).size(), 1);
        // Closes the database before its file is deleted, which leaves the path free for the
        // second case to put a folder there.
        m_service.reset();
        QFile::remove(file());
    }
}

TEST_F(Database, TheUiThreadKeepsRunningWhileAStatementWaits) {
    // Opens the library first, so that the lock below holds up the write and not the creation of
    // the tables.
    waitForOutcome(db().getAllTracks());
    RawFile raw(file());
    // Keeps other connections from writing until this transaction is committed.
    raw.exec(QStringLiteral("BEGIN EXCLUSIVE"));

    // The write below has to wait for the lock; only the UI thread's timer
    // can release it, so the write completing proves that thread ran meanwhile.
    bool released = false;
    // Fires on the thread that created the raw connection, the only one Qt allows to use it, and
    // can do so only while that thread's event loop runs.
    QTimer::singleShot(50, [&] {
        released = true;
        raw.exec(QStringLiteral("COMMIT"));
    });
    waitForOutcome(db().upsertTrack(track(QStringLiteral("a"), at(1))));

    // True only if the timer fired before the write completed.
    EXPECT_TRUE(released);
    EXPECT_EQ(waitForOutcome(db().getAllTracks()).size(), 1);
}

TEST_F(Database, ClosingLetsPostedStatementsFinishAndReleasesTheConnection) {
    // The list covers the whole process, so a connection the service left behind would appear as
    // an extra name.
    const QStringList before = QSqlDatabase::connectionNames();
    // The task starts running when it is made, so the write has been posted before the service is
    // destroyed on the next line.
    QCoro::Task<> pending = db().upsertTrack(track(QStringLiteral("a"), at(1)));
    m_service.reset();

    waitForOutcome(std::move(pending));
    // Compared after the pending write has ended, when the service's own connection has to be
    // gone.
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
    // A new service on the same file finds the row, so the write was finished and not dropped.
    EXPECT_EQ(waitForOutcome(db().getAllTracks()).size(), 1);
}

// The program closes the library when its window's loop ends: what was asked
// for before still lands, and a late request fails instead of reaching a
// thread that is gone.
TEST_F(Database, AClosedLibraryFinishesWhatWasAskedAndRefusesTheRest) {
    // Asked for before closing and deliberately not waited for, so the close has work to finish.
    QCoro::Task<> pending = db().upsertTrack(track(QStringLiteral("b"), at(2)));
    db().close();
    // A second close must do no harm, as more than one part of the shutdown may ask for it.
    db().close();
    waitForOutcome(std::move(pending));
    // The closed service must answer with an error; a task that never ended would leave its caller
    // waiting for good.
    EXPECT_THROW(waitForOutcome(db().getAllTracks()), DatabaseError);

    // A closed service does not open again, so the stored row is read through a new one.
    m_service.reset();
    EXPECT_EQ(waitForOutcome(db().getAllTracks()).size(), 1);
}

} // namespace
} // namespace velmora
