/*
 * Runs the controller's YouTube search and vault download against test servers, through the shared
 * YouTubeAudioService instance. The fixture points that instance at its own servers, vault and
 * database before a test body starts, then logs the searching flag at each notification. Test
 * bodies set what the servers will answer, wait for the controller's coroutine to end, and read
 * results, messages and download tasks back from the controller. Answers must be set before the
 * search or download that is to meet them.
 */
#include <QFileInfo>

#include <gtest/gtest.h>

#include "fakes/youtube_test_servers.h"
#include "youtube/youtube_service.h"
#include "controller/downloads_state.h"
#include "controller/youtube_state.h"
#include "support/controller_fixture.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;

class YouTubeControllerTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        // The service instance outlives a single test, so it has to be configured again here, or
        // it would keep the servers, vault and database of the test before. The base SetUp runs
        // first because the vault, database and controller belong to that fixture.
        YouTubeAudioService::instance().configure(servers.settings(), {vault.get(), database.get()});
        // Two-second limits keep a search or download that gets no answer from holding up the test
        // run.
        YouTubeAudioService::instance().setTiming(
            YouTubeTiming{.searchAttemptLimit = 2s, .manifestLimit = 2s, .coverLimit = 2s});
        // Reads the flag at the moment of the notification, so the tests can check the order of
        // state changes and not just the final state.
        controller->addListener([this] { searchingAtNotification.append(controller->isSearchingYouTube()); });
    }

    // Returns once the search coroutine has finished, so the state read afterwards is final.
    void search(const QString& query) { QCoro::waitFor(controller->searchYouTube(query)); }

    // Keeps the order of the task list, which the retry test compares.
    QStringList taskIds(const QList<DownloadTaskItem>& tasks) {
        QStringList ids;
        for (const DownloadTaskItem& task : tasks) ids.append(task.videoId());
        return ids;
    }

    ::testing::AssertionResult inLibrary(const QString& id) {
        QStringList ids;
        for (const Track& track : controller->libraryTracks()) ids.append(track.id());
        if (ids.contains(id)) return ::testing::AssertionSuccess();
        // Lists the ids that are in the library, so a failed check shows what was stored instead.
        return ::testing::AssertionFailure() << "library: " << ids.join(", ").toStdString();
    }

    YouTubeTestServers servers;
    // One entry per controller notification: a full search adds true, then false.
    QList<bool> searchingAtNotification;
};

// A query that is empty once trimmed ends before any notification, before the query is remembered
// and before yt-dlp is started.
TEST_F(YouTubeControllerTest, SpacesOnlyQueryDoesNothing) {
    search("   ");
    EXPECT_TRUE(searchingAtNotification.isEmpty());
    EXPECT_EQ(controller->lastYouTubeQuery(), "");
    EXPECT_TRUE(servers.ytDlpCalls().isEmpty());
}

TEST_F(YouTubeControllerTest, SearchShowsResults) {
    search(" lofi ");
    // Exactly two notifications: one when the search starts and one when it ends with its results.
    EXPECT_EQ(searchingAtNotification, (QList<bool>{true, false}));
    EXPECT_EQ(controller->lastYouTubeQuery(), "lofi");
    EXPECT_EQ(controller->youtubeResults().size(), 3);
    // The list model behind the view must hold as many rows as the controller's own list.
    EXPECT_EQ(controller->youtube()->results()->rowCount(), 3);
    EXPECT_EQ(controller->youtubeSearchError(), std::nullopt);
}

TEST_F(YouTubeControllerTest, NoResultsSaySo) {
    // An empty JSON object is a valid answer with no results, so the message says nothing was
    // found and does not speak of a connection error.
    servers.answerSearch(200, "{}");
    search("none at all");
    EXPECT_TRUE(controller->youtubeResults().isEmpty());
    EXPECT_EQ(controller->youtubeSearchError(), QStringLiteral("No se encontraron resultados para \"none at all\"."));
    EXPECT_FALSE(controller->isSearchingYouTube());
}

TEST_F(YouTubeControllerTest, FailedSearchKeepsEarlierResults) {
    search("lofi");
    // Both engines have to fail for the search to fail: the web engine is refused with 429, and
    // the query fail_exit makes the yt-dlp program exit with code 1.
    servers.answerSearch(429, "{}");
    ::testing::internal::CaptureStdout();
    search("fail_exit");
    // Ends the capture that started before the search. The technical cause is printed there, while
    // the user sees only the general message checked below.
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Error al consultar YouTube: yt-dlp exited with code 1"), std::string::npos) << printed;
    EXPECT_EQ(controller->youtubeResults().size(), 3);
    EXPECT_EQ(controller->youtubeSearchError(),
              QStringLiteral("Error al consultar YouTube. Revisa tu conexión a internet."));
    // The failed query replaces the remembered one although the results still belong to the
    // earlier search.
    EXPECT_EQ(controller->lastYouTubeQuery(), "fail_exit");
    // Skips the two entries of the first search. The failed search must also switch the flag off
    // again.
    EXPECT_EQ(searchingAtNotification.mid(2), (QList<bool>{true, false}));
}

// When the first engine failed because of the yt-dlp program itself, a failed
// search says so once, in Spanish; any other failure, or a search the web
// engine saved, says nothing more.
TEST_F(YouTubeControllerTest, FailedSearchNamesTheProgramsOwnTroubleOnce) {
    const QString missing = QStringLiteral("/nonexistent/yt-dlp");
    const QString noticeMissing =
        QStringLiteral("No se encontró el programa yt-dlp o no se puede ejecutar (/nonexistent/yt-dlp): instálalo o "
                       "indica su ruta en la variable VELMORA_YTDLP. La búsqueda pasó al buscador web de YouTube.");
    const QString noticeOutdated =
        QStringLiteral("El programa yt-dlp instalado es demasiado antiguo para responder a YouTube (actualízalo con "
                       "\"yt-dlp -U\"), así que la búsqueda pasó al buscador web de YouTube.");
    struct Case {
        const char* name;
        // Empty means the program that the test servers supply.
        QString program;
        QString query;
        int webStatus;
        // No value means that the search must show no notice.
        std::optional<QString> notice;
    };
    // An empty web answer with status 200 still sets the search error, so the notice about the
    // missing program goes with it just as with a refusal.
    const Case cases[] = {
        {"missing program, web search refused", missing, "bachata", 429, noticeMissing},
        {"missing program, web search empty", missing, "bachata", 200, noticeMissing},
        {"program too old, web search refused", {}, "fail_old", 429, noticeOutdated},
        {"other failure of the program", {}, "fail_exit", 429, std::nullopt},
    };
    // Starts from the servers' settings each time, so a program path set for one case does not
    // carry over to the next.
    const auto useProgram = [this](const QString& program) {
        YouTubeSettings settings = servers.settings();
        if (!program.isEmpty()) settings.ytDlpProgram = program;
        YouTubeAudioService::instance().configure(settings, {vault.get(), database.get()});
    };

    // The web engine's results stand alone.
    useProgram(missing);
    // The program cannot start here, so these results come from the web engine. A search saved
    // that way shows neither an error nor a notice.
    search("bachata");
    EXPECT_FALSE(controller->youtubeResults().isEmpty());
    EXPECT_EQ(controller->youtubeSearchError(), std::nullopt);
    EXPECT_EQ(controller->youtubeSearchNotice(), std::nullopt);

    for (const Case& c : cases) {
        useProgram(c.program);
        servers.answerSearch(c.webStatus, "{}");
        search(c.query);
        EXPECT_TRUE(controller->youtubeSearchError().has_value()) << c.name;
        EXPECT_EQ(controller->youtubeSearchNotice(), c.notice) << c.name;
    }

    // A new search clears the old notice.
    useProgram({});
    search("lofi");
    EXPECT_EQ(controller->youtubeSearchError(), std::nullopt);
    EXPECT_EQ(controller->youtubeSearchNotice(), std::nullopt);
}

TEST_F(YouTubeControllerTest, DownloadedResultPlaysFromTheVault) {
    search("lofi");
    const Track result = controller->youtubeResults().first();
    // The stream is registered under the video id of the first result, the one downloaded below.
    servers.addStream("jfKfPfyJRdk", {600 * 1024, YouTubeTestServers::Delivery::ranged});

    // A QCoro task starts running at the call, up to its first suspension, so the download task
    // can be read before anything is waited for.
    QCoro::Task<std::optional<Track>> first = controller->downloadYouTubeTrackToVault(result);
    const std::optional<DownloadTaskItem> started = controller->getDownloadTask("jfKfPfyJRdk");
    ASSERT_TRUE(started);
    EXPECT_EQ(started->status(), DownloadStatus::Downloading);
    EXPECT_EQ(started->progress(), 0.01);
    EXPECT_EQ(started->title(), result.title());
    // A video downloads once at a time.
    EXPECT_EQ(QCoro::waitFor(controller->downloadYouTubeTrackToVault(result)), std::nullopt);

    // A QCoro task can only be moved, and the wait takes it over. The stored track is the
    // download's result.
    const std::optional<Track> stored = QCoro::waitFor(std::move(first));
    ASSERT_TRUE(stored);
    const DownloadTaskItem done = *controller->getDownloadTask("jfKfPfyJRdk");
    EXPECT_EQ(done.status(), DownloadStatus::Completed);
    EXPECT_EQ(done.progress(), 1.0);
    EXPECT_EQ(done.formatLabel(), "MP4");
    EXPECT_EQ(done.bitrateKbps(), 501);
    // The library entry has an id of its own, made of vault_ and the video id, apart from the yt_
    // id of the search result.
    EXPECT_TRUE(inLibrary("vault_jfKfPfyJRdk"));

    // The result keeps its id but now points at the vault copy.
    const Track shown = controller->youtubeResults().first();
    EXPECT_EQ(shown.id(), "yt_jfKfPfyJRdk");
    EXPECT_EQ(shown.source(), TrackSource::Vault);
    EXPECT_EQ(shown.localFilePath(), stored->localFilePath());
    EXPECT_EQ(shown.localCoverPath(), stored->localCoverPath());
    EXPECT_TRUE(QFileInfo::exists(*stored->localCoverPath()));

    play(shown, controller->youtubeResults());
    // Playback opens the vault file itself, and no stream resolution is recorded.
    EXPECT_EQ(opened(), QStringList{*stored->localFilePath()});
    EXPECT_TRUE(resolutions.isEmpty());
}

TEST_F(YouTubeControllerTest, FailedDownloadCanBeRetriedInItsPlace) {
    // This delivery breaks off before the end, which makes the first attempt fail.
    servers.addStream("dlRetry0001", {2 * 1024 * 1024, YouTubeTestServers::Delivery::cut});
    servers.addStream("dlOther0001", {1000, YouTubeTestServers::Delivery::ranged});
    const Track retried = youtubeResult("dlRetry0001");

    EXPECT_EQ(QCoro::waitFor(controller->downloadYouTubeTrackToVault(retried)), std::nullopt);
    const DownloadTaskItem failed = *controller->getDownloadTask("dlRetry0001");
    EXPECT_EQ(failed.status(), DownloadStatus::Failed);
    EXPECT_EQ(failed.errorMessage(), QStringLiteral("Error en la descarga del stream de audio."));
    // A failed task keeps the progress it had reached; it is not set back to zero.
    EXPECT_EQ(failed.progress(), 0.02);
    EXPECT_FALSE(inLibrary("vault_dlRetry0001"));

    // Finishing another download in between makes the list order meaningful when the first video
    // is tried again.
    ASSERT_TRUE(QCoro::waitFor(controller->downloadYouTubeTrackToVault(youtubeResult("dlOther0001"))));
    // Registers the same video id again, now with a delivery that completes.
    servers.addStream("dlRetry0001", {2 * 1024 * 1024, YouTubeTestServers::Delivery::ranged});
    ASSERT_TRUE(QCoro::waitFor(controller->downloadYouTubeTrackToVault(retried)));

    // Two entries, not three: the retry reuses the failed task, and it does not move to the front
    // of the list.
    EXPECT_EQ(taskIds(controller->activeDownloads()), (QStringList{"dlOther0001", "dlRetry0001"}));
    EXPECT_EQ(controller->getDownloadTask("dlRetry0001")->status(), DownloadStatus::Completed);
    EXPECT_EQ(controller->getDownloadTask("dlRetry0001")->errorMessage(), std::nullopt);
    EXPECT_EQ(controller->downloads()->tasks()->rowCount(), 2);
    EXPECT_EQ(controller->getDownloadTask("unknown"), std::nullopt);
}

// Without its yt_ prefix this id leaves an empty video id, so the call returns nothing and adds no
// task.
TEST_F(YouTubeControllerTest, TrackWithoutVideoIdStartsNothing) {
    EXPECT_EQ(QCoro::waitFor(controller->downloadYouTubeTrackToVault(Track(TrackFields{.id = "yt_"}))), std::nullopt);
    EXPECT_TRUE(controller->activeDownloads().isEmpty());
}

} // namespace
} // namespace velmora::testing
