// The playback session across a restart: what one run leaves in the library
// database is what the next one shows, paused, as far as the library still
// holds its tracks.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "support/controller_fixture.h"
#include "support/qt_printing.h"
#include "support/wait_for_outcome.h"

using namespace velmora;
using namespace velmora::testing;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

// Inherits the controller and the recording player and adds a small library to restore from: three
// device tracks with real files and database rows, and one stream record that SetUp puts only in
// the map.
class Session : public ControllerFixture {
protected:
    // The rows are waited for one by one, so the library is complete before a test body runs. A
    // row still on its way would look to the next run like a track that had left the library.
    void SetUp() override {
        ControllerFixture::SetUp();
        for (int i = 1; i <= 3; ++i) {
            const Track track = deviceTrack(QStringLiteral("device_%1").arg(i),
                                            mediaFile(QStringLiteral("t%1.mp3").arg(i)), QStringLiteral("Pista %1").arg(i));
            library.insert(track.id(), track);
            waitForOutcome(database->upsertTrack(track));
        }
        library.insert(QStringLiteral("yt_v1"), youtubeResult(QStringLiteral("v1"), QStringLiteral("En línea")));
    }

    // Ends this run as the program ends, then starts the next one on the same
    // library once `betweenRuns` has changed what it wants.
    void restart(const std::function<void()>& betweenRuns = {}, ControllerTiming timing = fastTiming()) {
        // The order matters here. The old controller is disposed and destroyed before
        // `betweenRuns` works, so nothing the ending run still had to save can overwrite what the
        // callback stores, and the new controller finds the final state.
        controller->dispose();
        controller.reset();
        if (betweenRuns) betweenRuns();
        startController(timing);
        // Restoring goes on after startController returns, so queue, index and position may be
        // read only once start-up has settled. A failed assertion leaves this helper alone; the
        // calling test carries on.
        ASSERT_TRUE(spinUntil([&] { return ControllerTestAccess::startUpSettled(*controller); }));
    }

    // Stores a session as a finished run would leave it. The ids must be keys of `library`:
    // QHash::value answers an unknown one with a default Track, and the queue would then hold an
    // empty record.
    void saveSession(const QStringList& ids, int currentIndex, seconds position, bool shuffle = false,
                     LoopMode loop = LoopMode::Off) {
        PlaybackSession session{.queue = {},
                                .currentIndex = currentIndex,
                                .position = position,
                                .volume = 0.6,
                                .volumeBeforeMute = 0.6,
                                .shuffleEnabled = shuffle,
                                .loopMode = loop};
        for (const QString& id : ids) session.queue << library.value(id);
        waitForOutcome(database->savePlaybackSession(session));
    }

    // Reads the row afresh on each call, so it can be polled. At least one session must have been
    // saved, because `value()` throws on an empty optional.
    PlaybackSession storedSession() { return waitForOutcome(database->getPlaybackSession()).value(); }

    // Writes into the saved session behind the service's back, as a damaged file would hold it.
    void damageSavedSession(const QString& assignment) {
        {
            // The inner scope destroys the query and the handle before removeDatabase runs, since
            // Qt wants no user of a connection left when it is removed. The name is then free for
            // the next call in the same test.
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            raw.setDatabaseName(database->filePath());
            ASSERT_TRUE(raw.open());
            QSqlQuery query(raw);
            // The assignment becomes part of the SQL text, so it has to bring its own quotes. No
            // WHERE is needed, as the table can hold one row only; without a row the statement
            // succeeds and changes nothing.
            ASSERT_TRUE(query.exec(QStringLiteral("UPDATE playback_session SET ") + assignment));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    }

    static QStringList idsOf(const QList<Track>& tracks) {
        QStringList ids;
        for (const Track& track : tracks) ids << track.id();
        return ids;
    }

    // Tracks by id, the source from which saveSession and the tests take complete records.
    QHash<QString, Track> library;
};

// One saved queue, what disappears before the next run, and what that run must show.
struct RestoreCase {
    const char* name;
    QStringList saved;
    int savedIndex;
    // "row <id>": the track left the library; "file <id>": its file was deleted.
    QStringList gone;
    QStringList restored;
    // Counts in the restored queue, not in the saved one; -1 goes with an empty queue.
    int restoredIndex;
    // The saved 40 seconds when the current track survived, 0 when it was lost, since the position
    // belongs to that track alone.
    int restoredSeconds;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const RestoreCase& c, std::ostream* out) { *out << c.name; }

class RestoredQueue : public Session, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoredQueue, ShowsWhatTheLibraryStillHoldsPausedAndPlaysNothing) {
    const RestoreCase& c = GetParam();
    restart([&] {
        saveSession(c.saved, c.savedIndex, seconds(40));
        for (const QString& gone : c.gone) {
            // Takes all that follows the first space, so "row device_1" gives "device_1".
            const QString id = gone.section(QLatin1Char(' '), 1);
            if (gone.startsWith(QLatin1String("row")))
                waitForOutcome(database->deleteTrack(id));
            else
                ASSERT_TRUE(QFile::remove(*library.value(id).localFilePath()));
        }
    });

    EXPECT_EQ(idsOf(controller->queue()), c.restored);
    EXPECT_EQ(controller->currentIndex(), c.restoredIndex);
    EXPECT_EQ(controller->position(), seconds(c.restoredSeconds));
    EXPECT_FALSE(controller->isPlaying());
    EXPECT_FALSE(controller->playbackError());
    EXPECT_TRUE(opened().isEmpty()) << "nothing plays by itself";
}

// The index follows the current track. With 2 saved and device_1 gone, it becomes 1 and keeps 40
// seconds. With 1 saved and that very file deleted, device_3 moves up into place 1 and starts at
// 0. With 2 saved and that last entry gone, no entry is left at 2, so the queue goes back to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoredQueue,
    ::testing::Values(
        RestoreCase{"CurrentKept", {"device_1", "device_2", "device_3"}, 1, {}, {"device_1", "device_2", "device_3"}, 1, 40},
        RestoreCase{"EarlierEntryLeftTheLibrary", {"device_1", "device_2", "device_3"}, 2, {"row device_1"},
                    {"device_2", "device_3"}, 1, 40},
        RestoreCase{"CurrentFileDeleted", {"device_1", "device_2", "device_3"}, 1, {"file device_2"},
                    {"device_1", "device_3"}, 1, 0},
        RestoreCase{"CurrentLastInQueueRemoved", {"device_1", "device_2", "device_3"}, 2, {"row device_3"},
                    {"device_1", "device_2"}, 0, 0},
        RestoreCase{"LastInQueueRemovedBehindTheCurrent", {"device_1", "device_2", "device_3"}, 0, {"file device_3"},
                    {"device_1", "device_2"}, 0, 40},
        RestoreCase{"YouTubeRecordStays", {"device_1", "yt_v1"}, 1, {}, {"device_1", "yt_v1"}, 1, 40},
        RestoreCase{"EverythingGone", {"device_1"}, 0, {"file device_1"}, {}, -1, 0}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

TEST_F(Session, ShuffleOrderRepeatModeAndVolumeComeBack) {
    restart([&] { saveSession({"device_3", "device_1", "device_2"}, 2, seconds(5), true, LoopMode::All); });
    // The queue is saved in the order it was played, and must return in that order without being
    // shuffled again; otherwise index 2 would point at another track than device_2.
    EXPECT_EQ(idsOf(controller->queue()), (QStringList{"device_3", "device_1", "device_2"}));
    EXPECT_EQ(controller->currentIndex(), 2);
    EXPECT_TRUE(controller->shuffleEnabled());
    EXPECT_EQ(controller->loopMode(), LoopMode::All);
    EXPECT_DOUBLE_EQ(controller->volume(), 0.6);
}

TEST_F(Session, PlayOpensTheRestoredTrackWhereItWasAndFadesIn) {
    restart([&] { saveSession({"device_1", "device_2"}, 1, seconds(40)); });
    // Drops what start-up sent, so the positions found below count from the seek onwards.
    player->commands.clear();
    // Moving while nothing is open only changes where it will open.
    QCoro::waitFor(controller->seek(seconds(50)));
    EXPECT_TRUE(player->commands.isEmpty());
    EXPECT_EQ(controller->position(), seconds(50));

    QCoro::waitFor(controller->togglePlayPause());
    const QStringList commands = player->commands;
    const qsizetype opening = commands.indexOf("open " + *library.value("device_2").localFilePath());
    ASSERT_GE(opening, 0) << commands.join(", ").toStdString();
    // The position travels in milliseconds and directly follows the opening: 50 s from the seek,
    // not the saved 40.
    EXPECT_EQ(commands.value(opening + 1), "paused at 50000");
    const qsizetype resuming = commands.indexOf("play");
    ASSERT_GT(resuming, opening);
    // The low level has to reach the engine before "play", or the first moment would sound at full
    // volume. The engine counts to 100, so 0.6 is 60 and 8 % of it is 4.8.
    EXPECT_EQ(commands.value(resuming - 1), "volume 4.8") << "the fade starts at 8 % of 60";
    EXPECT_EQ(commands.last(), "volume 60");
    EXPECT_TRUE(controller->isPlaying());
    EXPECT_EQ(controller->currentIndex(), 1);
}

TEST_F(Session, ARestoredStreamIsResolvedOnlyWhenItPlays) {
    restart([&] { saveSession({"yt_v1"}, 0, seconds(30)); });
    // Restoring shows the stream from its record alone; an address is asked for when playback
    // needs one.
    EXPECT_TRUE(resolutions.isEmpty());
    QCoro::waitFor(controller->togglePlayPause());
    EXPECT_EQ(resolutions, QStringList{"v1 video"});
    EXPECT_EQ(opened(), QStringList{streamAddress("v1", false)});
    EXPECT_TRUE(player->commands.contains("paused at 30000"));
    EXPECT_TRUE(controller->isPlaying());
}

TEST_F(Session, AnUnreadableSessionIsReportedOnceAndStartUpGoesOn) {
    restart([&] {
        saveSession({"device_1"}, 0, seconds(3));
        // The array is never closed, so the text cannot be parsed as JSON.
        damageSavedSession(QStringLiteral("queue_json = '[{\"title\": \"sin id\"}'"));
    });
    EXPECT_EQ(controller->playbackError(), AppController::kUnreadableSessionMessage);
    EXPECT_TRUE(controller->queue().isEmpty());
    EXPECT_EQ(controller->libraryTracks().size(), 3) << "the library loaded all the same";

    // Nothing is repaired by hand between these runs, so the silence shows that the damaged row
    // did not outlast the run that reported it.
    restart();
    EXPECT_FALSE(controller->playbackError()) << "reported once";

    // This UPDATE needs a row to work on, so the second report also shows that a session was
    // stored again after the first damage.
    restart([&] { damageSavedSession(QStringLiteral("loop_mode = 'siempre'")); });
    EXPECT_EQ(controller->playbackError(), AppController::kUnreadableSessionMessage);
}

TEST_F(Session, ChangesAreSavedAsTheyHappenWithTheNewestLast) {
    const QList<Track> list{library.value("device_1"), library.value("device_2")};
    play(list.at(1), list);
    // Seven changes are begun without waiting for their saves, so several may be pending at once;
    // only the last, 0.7, may remain.
    for (int percent = 10; percent <= 70; ++percent) start(controller->setVolume(percent / 100.0));
    controller->toggleShuffle();
    // Shuffle is switched on last. Once its flag is in the database, the older volume changes must
    // not land after it.
    ASSERT_TRUE(spinUntil([&] { return storedSession().shuffleEnabled; }));
    const PlaybackSession stored = storedSession();
    EXPECT_EQ(idsOf(stored.queue), (QStringList{"device_1", "device_2"}));
    EXPECT_EQ(stored.currentIndex, 1);
    EXPECT_DOUBLE_EQ(stored.volume, 0.7);
}

TEST_F(Session, ThePositionIsSavedWhilePlayingAndAtQuit) {
    ControllerTiming timing = fastTiming();
    // Short enough for the periodic save to happen within the test; restart hands it to the new
    // controller.
    timing.sessionSaveInterval = milliseconds(40);
    restart({}, timing);
    const QList<Track> list{library.value("device_1"), library.value("device_2")};
    play(list.at(0), list);
    Q_EMIT player->positionChanged(seconds(12));
    EXPECT_TRUE(spinUntil([&] { return storedSession().position == seconds(12); })) << "saved by the tick";

    Q_EMIT player->positionChanged(seconds(20));
    // Follows the signal at once, so the save at disposal has to bring 20 seconds and not the 12
    // stored before.
    restart();
    EXPECT_EQ(controller->position(), seconds(20)) << "saved at quit";
    EXPECT_EQ(controller->currentIndex(), 0);
}

TEST_F(Session, FilesNamedAtStartReplaceTheRestoredQueue) {
    // The steps of restart are written out because that helper waits for start-up to settle, and
    // here the play request must arrive while the restore is still under way.
    controller->dispose();
    controller.reset();
    saveSession({"device_1", "device_2"}, 1, seconds(40));
    startController();
    start(controller->playTrack(library.value("device_3"), {library.value("device_3")}));
    ASSERT_TRUE(spinUntil([&] { return ControllerTestAccess::startUpSettled(*controller); }));
    EXPECT_EQ(idsOf(controller->queue()), QStringList{"device_3"});
    EXPECT_TRUE(controller->isPlaying());
    EXPECT_DOUBLE_EQ(controller->volume(), 0.6) << "the volume is the user's still";
}

} // namespace
