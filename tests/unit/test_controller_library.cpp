/*
 * Exercises the library side of the controller: filtering, favourites, playlists, folder scans,
 * imports, deletions, tag reading and a damaged library file. Most tests drive the controller
 * through its coroutines, wait for them on the event loop, and then compare the controller's lists
 * with the rows in the database, since both must agree. Pickers with preset answers stand in for
 * the file dialogs, and real files in a temporary folder feed the scans. Tests about overlap start
 * several coroutines before waiting for any of them. Tests that replace the controller keep the
 * same database and vault, so what was stored carries over.
 */
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <algorithm>

#include "library/device/library_preferences.h"
#include "library/vault/vault_size_text.h"
#include "support/controller_fixture.h"
#include "support/qt_printing.h"
#include "support/wait_for_outcome.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

class Library : public ControllerFixture {
protected:
    static Track track(const QString& id, const QString& title, const QString& artist, const QString& album,
                       TrackSource source, bool favorite = false) {
        return Track(TrackFields{
            .id = id, .title = title, .artist = artist, .album = album, .source = source, .isFavorite = favorite});
    }

    // Keeps the order of the tracks, so comparisons also check the order in which the library
    // lists them.
    QStringList ids(const QList<Track>& tracks) const {
        QStringList result;
        for (const Track& t : tracks) result << t.id();
        return result;
    }

    // Writes the rows directly to the database, then has the controller reload; without the reload
    // its list would not show them.
    void store(const QList<Track>& tracks) {
        for (const Track& t : tracks) QCoro::waitFor(database->upsertTrack(t));
        QCoro::waitFor(controller->refreshLibraryAndStorage());
    }
};

TEST_F(Library, FilterAndQueryTogether) {
    QList<Track> tracks{
        track("a", "Amor de Barrio", "Los Primos", "Single", TrackSource::Device, true),
        track("b", "Noche", "AMOROSOS", "Single", TrackSource::Vault, true),
        track("c", "Otra", "Nadie", "Amores Live", TrackSource::Device, false),
        track("d", "Calma", "Nadie", "Single", TrackSource::YouTubeStream, true),
    };
    // Sets the controller's list directly, so filtering is checked without the database.
    ControllerTestAccess::setLibrary(*controller, tracks);
    struct Case {
        LibraryFilter filter;
        QString query;
        QStringList expected;
    };
    // The query is trimmed, ignores case and looks in title, artist and album. With Favorites and
    // "  AMOR ", track a matches by title and b by artist, while d is a favourite without a match.
    // With Device, c matches by its album. Accents count, so "amór" finds nothing.
    const QList<Case> cases{
        {LibraryFilter::All, "", {"a", "b", "c", "d"}},
        {LibraryFilter::All, "   ", {"a", "b", "c", "d"}},
        {LibraryFilter::Favorites, "  AMOR ", {"a", "b"}},
        {LibraryFilter::Device, "amor", {"a", "c"}},
        {LibraryFilter::Vault, "", {"b"}},
        {LibraryFilter::All, "calm", {"d"}},
        {LibraryFilter::All, "amór", {}},
    };
    for (const Case& c : cases) {
        controller->setLibraryFilter(c.filter);
        controller->setLibrarySearchQuery(c.query);
        EXPECT_EQ(ids(controller->filteredLibraryTracks()), c.expected) << c.query.toStdString();
    }
    EXPECT_EQ(controller->librarySearchQuery(), QStringLiteral("amór")) << "kept as typed";
}

TEST_F(Library, FavouritingAResultAddsItToTheTopAndUnfavouritingUpdatesTheRow) {
    store({track("device_1", "Uno", "A", "B", TrackSource::Device)});
    const Track result = youtubeResult("abc", "Resultado");
    // The queue holds its own copy of the result, which the toggle must update along with the
    // library.
    ControllerTestAccess::setQueue(*controller, {result}, 0);

    QCoro::waitFor(controller->toggleFavorite(result));
    EXPECT_EQ(ids(controller->libraryTracks()).first(), "yt_abc");
    EXPECT_TRUE(controller->libraryTracks().first().isFavorite());
    EXPECT_EQ(controller->libraryTracks().first().source(), TrackSource::YouTubeStream);
    EXPECT_TRUE(controller->queue().first().isFavorite());

    // Hands in the library's marked copy this time. Unmarking changes the row but does not remove
    // it, so two rows stay stored.
    QCoro::waitFor(controller->toggleFavorite(controller->libraryTracks().first()));
    const QList<Track> stored = QCoro::waitFor(database->getAllTracks());
    const auto row = std::find_if(stored.begin(), stored.end(), [](const Track& t) { return t.id() == "yt_abc"; });
    ASSERT_NE(row, stored.end());
    EXPECT_FALSE(row->isFavorite());
    EXPECT_EQ(stored.size(), 2);
}

TEST_F(Library, TwoTapsOnAResultsHeartLeaveOneRowUnmarked) {
    struct Case {
        const char* name;
        bool secondWaitsForFirst;
    };
    const Case cases[] = {{"double tap", false}, {"tap, wait, tap", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The results list keeps the unmarked value; both taps hand in that one.
        const Track result = youtubeResult(QString::fromLatin1(c.name).remove(' ').remove(','));
        // A QCoro task runs as soon as it is called, up to its first wait. In the double tap the
        // second call therefore starts while the first may still be waiting on the database.
        QCoro::Task<> first = controller->toggleFavorite(result);
        if (c.secondWaitsForFirst) QCoro::waitFor(std::move(first));
        QCoro::Task<> second = controller->toggleFavorite(result);
        if (!c.secondWaitsForFirst) QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(second));

        const auto sameId = [&](const Track& t) { return t.id() == result.id(); };
        const QList<Track> library = controller->libraryTracks();
        // Both taps carry an unmarked track. If the controller went by that value, the second tap
        // would mark the track again; ending unmarked shows that it goes by the current state of
        // the row with this id.
        EXPECT_EQ(std::count_if(library.begin(), library.end(), sameId), 1);
        const auto listed = std::find_if(library.begin(), library.end(), sameId);
        ASSERT_NE(listed, library.end());
        EXPECT_FALSE(listed->isFavorite());
        const QList<Track> stored = QCoro::waitFor(database->getAllTracks());
        const auto row = std::find_if(stored.begin(), stored.end(), sameId);
        ASSERT_NE(row, stored.end());
        EXPECT_FALSE(row->isFavorite());
    }
}

TEST_F(Library, OverlappingAdditionsToOnePlaylistAllLand) {
    store({track("device_1", "Uno", "A", "B", TrackSource::Device),
           track("device_2", "Dos", "A", "B", TrackSource::Device)});
    QCoro::waitFor(controller->createPlaylist("Fiesta", ""));
    const QString playlistId = controller->playlists().first().id();
    const Track uno = controller->libraryTracks().at(1);
    const Track dos = controller->libraryTracks().at(0);
    const Track result = youtubeResult("abc");

    // Each one starts while the others wait on the database.
    std::vector<QCoro::Task<>> additions;
    // Track uno is asked for twice but expected once, at its first place. An addition that saved a
    // playlist copied before its wait would overwrite what the others had added.
    for (const Track& t : {uno, dos, result, uno}) additions.push_back(controller->addTrackToPlaylist(playlistId, t));
    for (QCoro::Task<>& addition : additions) QCoro::waitFor(std::move(addition));

    const QStringList expected{uno.id(), dos.id(), result.id()};
    EXPECT_EQ(controller->playlists().first().trackIds(), expected);
    EXPECT_EQ(QCoro::waitFor(database->getAllPlaylists()).first().trackIds(), expected);
}

TEST_F(Library, PlaylistsAreCreatedFilledOnceAndDeletedWithoutTheirTracks) {
    store({track("device_1", "Uno", "A", "B", TrackSource::Device),
           track("device_2", "Dos", "A", "B", TrackSource::Device)});
    // A name of blanks alone is empty once trimmed, and no playlist is made.
    QCoro::waitFor(controller->createPlaylist("   ", "nada"));
    EXPECT_TRUE(controller->playlists().isEmpty());

    QCoro::waitFor(controller->createPlaylist("  Fiesta ", " para el sábado "));
    ASSERT_EQ(controller->playlists().size(), 1);
    const PlaylistModel created = controller->playlists().first();
    EXPECT_EQ(created.name(), "Fiesta");
    EXPECT_EQ(created.description(), "para el sábado");
    EXPECT_TRUE(created.id().startsWith("pl_"));

    const Track second = controller->libraryTracks().at(0);
    const Track first = controller->libraryTracks().at(1);
    QCoro::waitFor(controller->addTrackToPlaylist(created.id(), second));
    // The repeat must add nothing: the list below holds this track once, ahead of the one added
    // later.
    QCoro::waitFor(controller->addTrackToPlaylist(created.id(), second));
    QCoro::waitFor(controller->addTrackToPlaylist(created.id(), first));
    // An id that belongs to no playlist is ignored: waiting for the task does not throw, and the
    // existing playlist stays as it was.
    QCoro::waitFor(controller->addTrackToPlaylist("pl_missing", first));
    const PlaylistModel filled = controller->playlists().first();
    EXPECT_EQ(filled.trackIds(), (QStringList{second.id(), first.id()}));

    // The playlist is fetched again after the deletion, because the copies taken above do not
    // follow later changes.
    QCoro::waitFor(controller->deleteTrackFromLibrary(second));
    EXPECT_EQ(ids(controller->getTracksForPlaylist(controller->playlists().first())), QStringList{first.id()});

    // Of the two tracks stored, one was deleted above; deleting the playlist must leave the other
    // in the library.
    QCoro::waitFor(controller->deletePlaylist(created.id()));
    EXPECT_TRUE(controller->playlists().isEmpty());
    EXPECT_EQ(controller->libraryTracks().size(), 1);
}

// A long scan shows how far it got: the count of stored files is published
// at most once per interval, not once per file, and starts again at 0.
TEST_F(Library, ScanPublishesItsCountAtMostOncePerInterval) {
    // Enough files for a scan to last well beyond the 1 ms interval used in the first round.
    constexpr int kFiles = 600;
    QDir(folder.path()).mkpath("many");
    for (int i = 0; i < kFiles; ++i) mediaFile(QStringLiteral("many/tema %1.mp3").arg(i));
    pickers->folderAnswer = folder.filePath("many");
    // The first round may publish about every millisecond. The second would have to run for 600
    // seconds before its first publication, so its count stays at 0.
    for (const auto& [interval, publishes] :
         {std::pair(std::chrono::milliseconds(1), true), std::pair(std::chrono::milliseconds(600'000), false)}) {
        ControllerTiming timing = fastTiming();
        timing.scanCountInterval = interval;
        controller->setTiming(timing);
        QList<int> counts;
        const int listening = controller->addListener([&] {
            // Notifications outside a scan are skipped, so a count left over or reset after the
            // end does not enter the list.
            if (controller->isScanningDevice()) counts << controller->scanIndexedCount();
        });
        // Both rounds expect all 600 files, so adding a folder counts its files even when an
        // earlier round already stored them.
        EXPECT_EQ(QCoro::waitFor(controller->addAndScanDeviceFolder()), kFiles);
        // The listener writes to a list that ends with this round of the loop, so it has to go
        // before the next round.
        controller->removeListener(listening);
        ASSERT_FALSE(counts.isEmpty());
        EXPECT_EQ(counts.first(), 0) << "each scan counts from 0";
        EXPECT_LE(counts.last(), kFiles);
        EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
        if (publishes)
            EXPECT_GT(counts.last(), 0);
        else
            EXPECT_EQ(counts.last(), 0) << "nothing is published before the interval has passed";
    }
}

TEST_F(Library, ImportsAndScansReportCountsAndClearTheScanningFlag) {
    QDir(folder.path()).mkpath("music/sub");
    // The scan has to go into subfolders and accept an extension in capitals, and it must pass
    // over the text file: two of the three count.
    for (const char* name : {"music/Uno - Tema.mp3", "music/sub/dos.FLAC", "music/notas.txt"}) mediaFile(name);
    pickers->folderAnswer = folder.filePath("music");
    QList<bool> scanningSeen;
    controller->addListener([&] { scanningSeen << controller->isScanningDevice(); });

    EXPECT_EQ(QCoro::waitFor(controller->addAndScanDeviceFolder()), 2);
    // The first notification must already show the scan as running, or the interface would miss
    // its start.
    EXPECT_EQ(scanningSeen.first(), true);
    EXPECT_FALSE(controller->isScanningDevice());
    EXPECT_EQ(controller->deviceTrackCount(), 2);
    EXPECT_EQ(controller->watchedFolders(), QStringList{folder.filePath("music")});

    EXPECT_EQ(QCoro::waitFor(controller->rescanAllDeviceFolders()), 0) << "nothing changed";
    EXPECT_EQ(controller->libraryTracks().size(), 2);

    pickers->filesAnswer = {folder.filePath("music/Uno - Tema.mp3")};
    // With true the picked file goes into the vault. It is already in the library as a device
    // track, and that row stays beside the vault's: the device count is still 2 at the end.
    EXPECT_EQ(QCoro::waitFor(controller->importFilesFromDevice(true)), 1);
    EXPECT_EQ(controller->vaultTrackCount(), 1);
    EXPECT_GT(controller->vaultSizeBytes(), 0);
    EXPECT_TRUE(controller->vaultPath().endsWith("VelmoraVault"));

    QCoro::waitFor(controller->removeWatchedFolder(folder.filePath("music")));
    EXPECT_TRUE(controller->watchedFolders().isEmpty());
    EXPECT_EQ(controller->deviceTrackCount(), 2) << "its tracks stay";
}

TEST_F(Library, AFolderThatDoesNotExistIsNeverWatched) {
    for (const QString& answer : {folder.filePath("no/existe"), QStringLiteral("::\x02")}) {
        pickers->folderAnswer = answer;
        // The failure must reach the caller as an exception, not as a count of 0, which would look
        // like an empty folder.
        EXPECT_THROW(waitForOutcome(controller->addAndScanDeviceFolder()), std::runtime_error);
    }
    EXPECT_TRUE(controller->watchedFolders().isEmpty());
    // The database is checked too, because a folder stored there would come back at the next
    // start.
    EXPECT_TRUE(QCoro::waitFor(database->getWatchedFolders()).isEmpty());
}

TEST_F(Library, DeletingAVaultTrackDeletesItsFileButADeviceTrackKeepsIts) {
    const QString devicePath = mediaFile("keep.mp3");
    pickers->filesAnswer = {devicePath};
    // The same file is imported twice, first into the vault and then as a device track, which
    // gives two rows.
    QCoro::waitFor(controller->importFilesFromDevice(true));
    QCoro::waitFor(controller->importFilesFromDevice(false));
    ASSERT_EQ(controller->libraryTracks().size(), 2);
    // The loop walks a copy, because each deletion changes the controller's own list.
    const QList<Track> stored = controller->libraryTracks();
    for (const Track& t : stored) QCoro::waitFor(controller->deleteTrackFromLibrary(t));
    EXPECT_TRUE(controller->libraryTracks().isEmpty());
    // The picked file outlives both deletions: the vault had its own copy, and removing a device
    // track only drops its row.
    EXPECT_TRUE(QFile::exists(devicePath));
    EXPECT_EQ(controller->vaultSizeBytes(), 0);
}

TEST_F(Library, LearntDurationReachesTheDatabase) {
    store({track("device_1", "Uno", "A", "B", TrackSource::Device)});
    // The file played carries the id of the stored row, which is how the learnt duration finds its
    // track.
    const QString path = mediaFile("uno.mp3");
    play(deviceTrack("device_1", path));
    // Durations are kept in whole seconds and cut, not rounded: 61,500 ms gives 61, where rounding
    // would give 62.
    Q_EMIT player->durationChanged(std::chrono::milliseconds(61'500));
    EXPECT_EQ(controller->libraryTracks().first().durationSeconds(), 61);
    // The signal returns before the database write has ended, so the event loop needs a moment to
    // finish it.
    spinFor(std::chrono::milliseconds(100));
    const QList<Track> stored = QCoro::waitFor(database->getAllTracks());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().durationSeconds(), 61);
}

TEST_F(Library, AScanThatCannotStoreItsRowsFailsAfterKeepingWhatItStored) {
    QDir(folder.path()).mkpath("music/sub");
    for (const char* name : {"music/a.mp3", "music/b.mp3", "music/sub/c.mp3", "music/sub/d.mp3", "music/e.mp3"})
        mediaFile(name);
    // Stored directly, so the folder is watched but none of its files has been indexed before the
    // rescan.
    QCoro::waitFor(database->addWatchedFolder(folder.filePath("music")));
    {
        // The library file refuses new rows once it holds two, as a full disk would.
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "full_library");
        raw.setDatabaseName(database->filePath());
        ASSERT_TRUE(raw.open());
        QSqlQuery query(raw);
        // A trigger belongs to the database file, so it also binds the connection of the service
        // under test. Of the five files, the first two are stored and the insert of the third is
        // aborted.
        ASSERT_TRUE(
            query.exec("CREATE TRIGGER full_disk BEFORE INSERT ON tracks "
                       "WHEN (SELECT COUNT(*) FROM tracks) >= 2 "
                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        query.finish();
        raw.close();
    }
    // Qt expects no database or query object to be using a connection when its name is removed;
    // the block above has ended both.
    QSqlDatabase::removeDatabase("full_library");

    EXPECT_THROW(waitForOutcome(controller->rescanAllDeviceFolders()), DatabaseError);
    // The flag has to clear on the failing path as well, or the interface would show a scan that
    // never ends.
    EXPECT_FALSE(controller->isScanningDevice());
    EXPECT_EQ(QCoro::waitFor(database->getAllTracks()).size(), 2);
}

// Scans overlap (start-up, folder changes, the buttons); the card shows one
// scanning state from the first start to the last end.
TEST_F(Library, OverlappingScansKeepTheScanningStateUntilTheLastEnds) {
    QDir(folder.path()).mkpath("music");
    // Many files make the first scan last long enough for the second to start while it runs.
    for (int i = 0; i < 200; ++i) mediaFile(QStringLiteral("music/tema %1.mp3").arg(i));
    QCoro::waitFor(database->addWatchedFolder(folder.filePath("music")));
    QList<bool> scanning;
    controller->addListener([&] { scanning << controller->isScanningDevice(); });
    int ended = 0;
    for (int i = 0; i < 2; ++i) {
        // The controller and the counter are passed as parameters, not captured. Parameters are
        // copied into the coroutine's frame, while the lambda object is gone after this statement
        // and its captures with it.
        detach(
            [](AppController* c, int* done) -> QCoro::Task<> {
                co_await c->rescanAllDeviceFolders();
                ++*done;
            }(controller.get(), &ended),
            "rescan");
    }
    ASSERT_TRUE(spinUntil([&] { return ended == 2; }));
    ASSERT_FALSE(scanning.isEmpty());
    // Each notification is recorded, so switching off when the first scan ends, or telling it
    // again afterwards, would raise this count above 1.
    EXPECT_EQ(scanning.count(false), 1) << "off once, at the end";
    EXPECT_FALSE(scanning.last());
    EXPECT_EQ(controller->deviceTrackCount(), 200);
}

// What the library holds of a watched folder follows the folder: at the next
// start without a click, and while the program runs within moments of a change.
TEST_F(Library, WatchedFoldersAreIndexedAtStartAndFollowedWhileRunning) {
    // The fixture's controller started before the folder was stored. It is replaced so that the
    // new one finds the folder at its own start.
    controller->dispose();
    controller.reset();
    QDir(folder.path()).mkpath("music/disco");
    mediaFile("music/antes.mp3");
    QCoro::waitFor(database->addWatchedFolder(folder.filePath("music")));
    ControllerTiming timing = fastTiming();
    // A short settle time keeps the waits below brief.
    timing.folderSettleTime = std::chrono::milliseconds(50);
    controller = std::make_unique<AppController>(std::make_unique<FakeMediaPlayer>(),
                                                 AppServices{database.get(), vault.get()});
    controller->setTiming(timing);
    // The new controller has a player of its own, so the fixture's pointer no longer applies.
    player = nullptr;
    // Sorted, so the comparisons do not depend on the order in which files were indexed.
    const auto titles = [&] {
        QStringList names;
        for (const Track& track : controller->libraryTracks()) names << track.title();
        names.sort();
        return names;
    };
    // No scan is asked for here; the track can only come from the indexing at start.
    ASSERT_TRUE(spinUntil([&] { return titles() == QStringList{"antes"}; }));

    mediaFile("music/nueva.mp3");
    mediaFile("music/disco/honda.mp3");
    EXPECT_TRUE(spinUntil([&] { return titles() == QStringList{"antes", "honda", "nueva"}; }))
        << titles().join(", ").toStdString();
    // A folder made while running is followed from its first change on.
    QDir(folder.path()).mkpath("music/otro");
    // The file must appear after the new folder has been noticed, or the scan that finds the
    // folder could pick it up. The pause of 200 ms is four times the settle time of 50 ms.
    ASSERT_TRUE(spinUntil([&] { return !controller->isScanningDevice(); }));
    spinFor(std::chrono::milliseconds(200));
    mediaFile("music/otro/mas.mp3");
    EXPECT_TRUE(spinUntil([&] { return titles().contains("mas"); })) << titles().join(", ").toStdString();

    // Following a folder works both ways: a file removed from it takes its track out of the
    // library.
    QFile::remove(folder.filePath("music/nueva.mp3"));
    EXPECT_TRUE(spinUntil([&] { return !titles().contains("nueva"); })) << titles().join(", ").toStdString();
}

TEST_F(Library, ADeletedFileOutsideTheWatchedFoldersLeavesTheLibraryUnlessItsFolderWentToo) {
    for (const char* place : {"sueltos", "unidad"}) QDir(folder.path()).mkpath(place);
    const QString loose = mediaFile("sueltos/uno.mp3");
    const QString onDrive = mediaFile("unidad/dos.mp3");
    pickers->filesAnswer = {loose, onDrive};
    // Picked files are imported without making their folders watched, so this test covers tracks
    // outside the watched folders.
    ASSERT_EQ(QCoro::waitFor(controller->importFilesFromDevice(false)), 2);
    const auto titles = [&] {
        QStringList names;
        for (const Track& track : controller->libraryTracks()) names << track.title();
        names.sort();
        return names;
    };

    // The folder itself stays, which marks the file as deleted and not as out of reach.
    QFile::remove(loose);
    EXPECT_TRUE(spinUntil([&] { return titles() == QStringList{"dos"}; })) << titles().join(", ").toStdString();
    // An unplugged drive takes its folders along; its files may come back.
    QDir(folder.filePath("unidad")).removeRecursively();
    // That a row stays cannot be waited for as an event, so the test gives a wrong removal 300 ms
    // to happen and then looks.
    spinFor(std::chrono::milliseconds(300));
    EXPECT_EQ(titles(), QStringList{"dos"});
}

TEST_F(Library, TagReadingIsAPreferenceAndTurningItRereadsEveryFile) {
    QDir(folder.path()).mkpath("music");
    mediaFile("music/uno.mp3");
    pickers->folderAnswer = folder.filePath("music");
    QCoro::waitFor(controller->addAndScanDeviceFolder());
    // An unchanged file is not read again. This 0 is what makes the 1 after the switch a result of
    // the changed preference.
    EXPECT_EQ(QCoro::waitFor(controller->rescanAllDeviceFolders()), 0);

    waitForOutcome(controller->setReadFileTags(false));
    EXPECT_FALSE(controller->readFileTags());
    EXPECT_FALSE(ControllerTestAccess::indexer(*controller).readFileTags());
    // The choice has to reach three places: the controller, the indexer that reads the files, and
    // the preferences on disk.
    EXPECT_FALSE(LibraryPreferences::load(LibraryPreferences::defaultFilePath()).readFileTags);
    EXPECT_EQ(QCoro::waitFor(controller->rescanAllDeviceFolders()), 1) << "read again the other way";

    // A new program starts with the kept choice.
    controller->dispose();
    controller = std::make_unique<AppController>(std::make_unique<FakeMediaPlayer>(),
                                                 AppServices{database.get(), vault.get()});
    player = nullptr;
    // The kept choice is applied during start-up, so the checks wait until that has settled.
    ASSERT_TRUE(spinUntil([&] { return ControllerTestAccess::startUpSettled(*controller); }));
    EXPECT_FALSE(controller->readFileTags());
    EXPECT_FALSE(ControllerTestAccess::indexer(*controller).readFileTags());
    // Sets the preference back, because it is kept in a file that outlasts this controller.
    waitForOutcome(controller->setReadFileTags(true));
}

TEST(LibraryFile, ADamagedFileIsReportedOnceLeftAloneAndStartUpGoesOn) {
    QTemporaryDir support;
    const QString libraryFolder = support.filePath("velmora_db");
    const QString libraryFile = libraryFolder + "/velmora_library.db";
    QDir().mkpath(libraryFolder);
    // An SQLite file begins with a fixed header. These bytes begin with other text, so the file
    // cannot be read as a library.
    QByteArray damaged(4096, '\x5a');
    damaged.prepend("not a library");
    {
        QFile file(libraryFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    DatabaseService database(libraryFolder);
    VaultStorageService vault(support.path(), std::make_unique<FakeDevicePickers>());
    // Declared after the database and the vault, whose addresses it holds, so that it is destroyed
    // before them.
    AppController controller(std::make_unique<FakeMediaPlayer>(), AppServices{&database, &vault});
    QStringList shownErrors;
    bool updateCheckRan = false;
    controller.addListener([&] {
        const QString shown = controller.playbackError().value_or(QString());
        // Records an error only when it differs from the last one. On the empty list the index is
        // -1 and value() gives an empty string, so the initial lack of an error is not recorded.
        // An error that was cleared and shown again would appear twice.
        if (shownErrors.value(shownErrors.size() - 1) != shown) shownErrors << shown;
        // Remembers that a check was seen running, since it may be over by the time the test
        // looks.
        updateCheckRan = updateCheckRan || controller.isCheckingForUpdates();
    });

    // The update check serves as the sign that start-up went on past the unreadable library.
    ASSERT_TRUE(spinUntil([&] { return updateCheckRan && !controller.isCheckingForUpdates(); }));
    EXPECT_EQ(shownErrors,
              QStringList{"No se pudo leer el archivo de la biblioteca: " + QDir::toNativeSeparators(libraryFile)});
    EXPECT_TRUE(controller.libraryTracks().isEmpty());
    QFile file(libraryFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte for byte: the file must be neither repaired nor replaced by a new library.
    EXPECT_EQ(file.readAll(), damaged);
}

TEST(VaultSizeText, MegabytesBelowAGigabyteThenGigabytes) {
    EXPECT_EQ(formatVaultSize(0), "0.0 MB");
    // Units are powers of 1024: 537,186,918 / 1,048,576 is about 512.3. From 1,073,741,824 bytes
    // on, the text changes to gigabytes with two decimals.
    EXPECT_EQ(formatVaultSize(537'186'918), "512.3 MB");
    EXPECT_EQ(formatVaultSize(1'073'741'824), "1.00 GB");
    EXPECT_EQ(formatVaultSize(1'610'612'736), "1.50 GB");
}

} // namespace
