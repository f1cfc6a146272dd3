/*
 * Drives the service through music search, stream addresses and downloads into the vault, using a
 * fake yt-dlp program and loopback servers. A search asks the program first, then the web search,
 * then the program again through a fresh client, moving on when an attempt fails or comes back
 * empty. A download resolves a stream, fetches it, stores the file and optional cover, and adds a
 * library record, while a callback receives the progress. The servers keep what they were asked,
 * so tests check the requests as well as the results. Failure causes are printed to standard
 * output, which is why many tests capture it around the call.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "fakes/fake_device_pickers.h"
#include "fakes/youtube_test_servers.h"
#include "support/event_loop.h"
#include "support/qt_printing.h"
#include "support/wait_for_outcome.h"
#include "core/with_timeout.h"
#include "library/database/database_service.h"
#include "library/vault/vault_storage_service.h"
#include "youtube/youtube_service.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using testing::spinUntil;
using testing::waitForOutcome;
using testing::YouTubeTestServers;

// A file that cannot be opened reads as empty, so a comparison with expected content fails as a
// normal test failure.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One call of the download's progress callback. Progress runs from 0.02 to 1.0, while label and
// rate describe the chosen stream and stay the same throughout a download.
struct Report {
    double progress;
    QString label;
    int kbps;
};

// The service on the fake program, loopback servers and a vault of its own.
class YouTubeServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = std::make_unique<DatabaseService>(folder.filePath("db"));
        vault = std::make_unique<VaultStorageService>(folder.filePath("support"),
                                                      std::make_unique<testing::FakeDevicePickers>());
        // The service gets plain pointers to the vault and the database, so both must exist first
        // and outlive it.
        service =
            std::make_unique<YouTubeAudioService>(servers.settings(), YouTubeStorage{vault.get(), database.get()});
        // Short limits make an attempt that hangs fail within seconds.
        service->setTiming(YouTubeTiming{.searchAttemptLimit = 2s, .manifestLimit = 2s, .coverLimit = 2s});
    }

    // The service goes first, while the vault, database and servers it uses still exist.
    void TearDown() override { service.reset(); }

    // Runs the whole chain of attempts. Tests that call _searchWithVideoClient ask the program
    // alone and see its failure directly.
    QList<Track> search(const QString& query) { return waitForOutcome(service->searchMusic(query)); }

    // Reports pile up over all downloads of a test and are not cleared here, so tests that compare
    // them make a single download.
    Track download(const Track& track) {
        return waitForOutcome(service->downloadToVault(
            [this](double progress, QString label, int kbps) {
                reports.append({progress, label, kbps});
            },
            track));
    }

    // A track in the form a search returns, with the "yt_" prefix on its id. Without a thumbnail
    // there is no cover to fetch.
    static Track result(const QString& videoId, const QString& title = QStringLiteral("Canción de prueba"),
                        std::optional<QString> thumbnail = std::nullopt) {
        return Track(TrackFields{.id = "yt_" + videoId,
                                 .title = title,
                                 .artist = "Artista",
                                 .durationSeconds = 245,
                                 .youtubeVideoId = videoId,
                                 .thumbnailUrl = std::move(thumbnail)});
    }

    QList<double> progressValues() const {
        QList<double> values;
        for (const Report& report : reports) values.append(report.progress);
        return values;
    }

    QString tracksDirectory() { return waitForOutcome(vault->getVaultTracksDirectory()); }

    // Reads the stored tracks anew on each call, so it sees what a download has really recorded.
    bool libraryHas(const QString& id) {
        const QList<Track> stored = waitForOutcome(database->getAllTracks());
        return std::any_of(stored.begin(), stored.end(), [&](const Track& t) { return t.id() == id; });
    }

    // Members are destroyed in reverse order: the database and vault go before the folder that
    // holds their files, and the servers go last.
    YouTubeTestServers servers;
    QTemporaryDir folder;
    std::unique_ptr<DatabaseService> database;
    std::unique_ptr<VaultStorageService> vault;
    std::unique_ptr<YouTubeAudioService> service;
    QList<Report> reports;
};

// --- the video service client ---

TEST_F(YouTubeServiceTest, QueryReachesTheProgramAsOneArgument) {
    // Quotes, a command substitution, a semicolon and a pipe: a shell would split this or create
    // the file "pwned". The text must arrive unchanged as the last argument.
    const QString query = QStringLiteral("AC/DC \"Back in Black\" $(touch pwned); ls * | cat");
    const QList<Track> tracks = waitForOutcome(service->_searchWithVideoClient(query));
    // A user's own yt-dlp configuration must not change what the program prints.
    EXPECT_EQ(servers.ytDlpCalls(),
              (QStringList{"call 4", "--ignore-config", "--flat-playlist", "-J", "ytsearch20:" + query}));
    EXPECT_FALSE(QFile::exists("pwned"));

    ASSERT_EQ(tracks.size(), 3);
    const QString images = servers.settings().primaryImageHost;
    EXPECT_EQ(tracks[0].id(), "yt_jfKfPfyJRdk");
    EXPECT_EQ(tracks[0].artist(), "Lofi Girl");
    EXPECT_EQ(tracks[0].durationSeconds(), 0);
    EXPECT_EQ(tracks[0].thumbnailUrl(), images + "/vi/jfKfPfyJRdk/hqdefault.jpg");
    EXPECT_EQ(tracks[0].album(), "YouTube Music");
    EXPECT_EQ(tracks[0].audioFormat(), "OPUS/M4A");
    // 3723 seconds is 1 h 2 min 3 s.
    EXPECT_EQ(tracks[1].durationSeconds(), 3723);
    EXPECT_EQ(tracks[2].artist(), "Artista Desconocido");
    // An id that begins with a dash must survive unchanged.
    EXPECT_EQ(tracks[2].youtubeVideoId(), "-x_w2Ay1e0s");
}

TEST_F(YouTubeServiceTest, ThumbnailFallsBackToTheSecondaryHost) {
    YouTubeSettings settings = servers.settings();
    // This cannot form an address, so the thumbnail must be built on the secondary host with the
    // same path.
    settings.primaryImageHost = QStringLiteral("not a host");
    service->configure(settings, {vault.get(), database.get()});
    const QList<Track> tracks = waitForOutcome(service->_searchWithVideoClient("lofi"));
    ASSERT_FALSE(tracks.isEmpty());
    EXPECT_EQ(tracks[0].thumbnailUrl(), settings.secondaryImageHost + "/vi/jfKfPfyJRdk/hqdefault.jpg");
}

TEST_F(YouTubeServiceTest, ProgramFailuresNameTheirCause) {
    // A null program keeps the fake one. The line is only the beginning of the expected output,
    // since the rest may vary, as with the text after "unreadable yt-dlp output: ".
    struct Case {
        const char* query;
        const char* program;
        const char* line;
    };
    const Case cases[] = {
        {"lofi", "/nonexistent/yt-dlp", "yt-dlp is not installed or cannot be run (/nonexistent/yt-dlp)"},
        {"fail_exit", nullptr, "yt-dlp exited with code 1: ERROR: [youtube] fail_exit: Video unavailable"},
        {"fail_json", nullptr, "unreadable yt-dlp output: "},
        {"fail_types", nullptr, "unreadable yt-dlp output: the search has no list of entries"},
        {"fail_huge", nullptr, "unreadable yt-dlp output: more than 64 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        // Fresh settings each round, so the missing program of the first case does not carry over
        // to the others.
        YouTubeSettings settings = servers.settings();
        if (c.program) settings.ytDlpProgram = c.program;
        service->configure(settings, {vault.get(), database.get()});
        ::testing::internal::CaptureStdout();
        EXPECT_THROW(waitForOutcome(service->_searchWithVideoClient(c.query)), VideoServiceError);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind(c.line, 0), 0u);
    }
}

// --- search with three attempts ---

TEST_F(YouTubeServiceTest, BlankQueryAsksNobody) {
    EXPECT_TRUE(search(" \t ").isEmpty());
    EXPECT_TRUE(servers.ytDlpCalls().isEmpty());
    EXPECT_EQ(servers.searchRequestCount(), 0);
}

TEST_F(YouTubeServiceTest, PrimaryResultsComeFirst) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(search("  lofi  ").size(), 3);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // Entry 0 is the call line, so entry 4 is the fourth argument, here with the spaces around the
    // query removed. value() gives an empty string if the list is shorter, where an index would be
    // out of range.
    EXPECT_EQ(servers.ytDlpCalls().value(4), "ytsearch20:lofi");
    EXPECT_EQ(servers.searchRequestCount(), 0);
}

TEST_F(YouTubeServiceTest, EmptyPrimaryAsksTheWebSearchAsTheBrowserWould) {
    ::testing::internal::CaptureStdout();
    // The program answers this query with no tracks. An empty answer is not a failure, so the
    // search moves on and nothing is printed.
    const QList<Track> tracks = search("none of these");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // The track count tells the engines apart: the web answer holds four tracks and the program's
    // holds three.
    ASSERT_EQ(tracks.size(), 4);
    EXPECT_EQ(tracks[0].id(), "yt_vidRunsAAA");
    EXPECT_EQ(servers.lastSearchTarget(), "/youtubei/v1/search?prettyPrint=false");
    EXPECT_EQ(servers.lastSearchHeader("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(servers.lastSearchHeader("user-agent"),
              "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 "
              "(KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36");
    // Compared as text, so the order of the keys counts too.
    EXPECT_EQ(servers.lastSearchBody(),
              R"({"context":{"client":{"clientName":"WEB","clientVersion":"2.20231201.00.00","hl":"es","gl":"US"}},)"
              R"("query":"none of these"})");
}

TEST_F(YouTubeServiceTest, EveryAttemptFailing) {
    servers.answerSearch(429, "{}");
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(search("fail_exit"), VideoServiceError);
    const QString printed = QString::fromStdString(::testing::internal::GetCapturedStdout());
    const QString programFailure = "yt-dlp exited with code 1: ERROR: [youtube] fail_exit: Video unavailable";
    // Five lines for three attempts: the program's client prints its cause and the search then
    // prints its own line quoting it, while the web failure takes one line. The exception that
    // reaches the caller comes from the last attempt.
    EXPECT_EQ(
        printed.split('\n', Qt::SkipEmptyParts),
        (QStringList{programFailure,
                     "Motor primario de búsqueda falló (" + programFailure + "). Activando fallback a Innertube...",
                     "Fallback Innertube falló: Innertube search returned HTTP 429", programFailure,
                     "Reintento final de búsqueda falló: " + programFailure}));
}

TEST_F(YouTubeServiceTest, FinalAttemptRunsOnAFreshClient) {
    // With the web search refused too, the three tracks can come only from the second run of the
    // program.
    servers.answerSearch(429, "{}");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(search("flaky").size(), 3);
    ::testing::internal::GetCapturedStdout();
    // Each run adds one entry beginning with "call ", so the filter counts runs and leaves out the
    // arguments.
    EXPECT_EQ(servers.ytDlpCalls().filter(QRegularExpression("^call ")).size(), 2);
}

TEST_F(YouTubeServiceTest, WhenEverythingIsEmptyTheResultIsEmpty) {
    servers.answerSearch(200, R"({"contents":{}})");
    EXPECT_TRUE(search("none").isEmpty());
    // Empty answers lead on to the final attempt just as failures do, hence two runs, but the
    // search ends in an empty list instead of an exception.
    EXPECT_EQ(servers.ytDlpCalls().filter(QRegularExpression("^call ")).size(), 2);
}

TEST_F(YouTubeServiceTest, SlowPrimaryIsAbandoned) {
    // Only the search limit is lowered. The program is given up after 300 ms, and the four tracks
    // show that the web search answered in its place.
    service->setTiming(YouTubeTiming{.searchAttemptLimit = 300ms, .manifestLimit = 2s, .coverLimit = 2s});
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(search("fail_slow").size(), 4);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Motor primario de búsqueda falló (video client search timed out). Activando fallback a Innertube...\n");
}

TEST_F(YouTubeServiceTest, HugeWebAnswerFailsOnlyThatEngine) {
    // 33 MiB is 34603008 bytes, above the limit of 33554432 (32 MiB). The program answers "none"
    // without failing, so this one line is all that is printed and nothing is thrown.
    servers.answerSearch(200, QByteArray(33 * 1024 * 1024, ' '));
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(search("none").isEmpty());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Fallback Innertube falló: the answer is larger than 33554432 bytes\n");
}

// --- stream addresses ---

TEST_F(YouTubeServiceTest, StreamAddressesFromTheManifest) {
    const QString base = servers.settings().webHost;
    struct Case {
        const char* videoId;
        bool audioOnly;
        const char* path;
    };
    // The last part of the path tells which stream was chosen. The same video gives 22 normally
    // and 140 for audio only; webmonly gives 251 although audio only was not asked for.
    const Case cases[] = {
        {"muxedtags", false, "/stream/muxedtags/22"},
        {"muxedtags", true, "/stream/muxedtags/140"},
        {"webmonly", false, "/stream/webmonly/251"},
    };
    for (const Case& c : cases) {
        const QUrl address(waitForOutcome(service->getStreamUri(c.videoId, c.audioOnly)));
        EXPECT_EQ(address.path(), c.path);
        EXPECT_EQ(address.scheme(), "http");
    }
    // Three lookups were recorded; the first four entries are the first one, its call line and
    // three arguments.
    EXPECT_EQ(servers.ytDlpCalls().mid(0, 4),
              (QStringList{"call 3", "--ignore-config", "-J", base + "/watch?v=muxedtags"}));
}

TEST_F(YouTubeServiceTest, StreamAddressFailures) {
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(waitForOutcome(service->getStreamUri("fail_exit", false)), VideoServiceError);
    EXPECT_THROW(waitForOutcome(service->getStreamUri("not an id!", false)), VideoServiceError);
    EXPECT_THROW(waitForOutcome(service->getStreamUri("noaudio", true)), StreamUnavailableError);
    // Lowered only now, so the three failures above cannot be mistaken for timeouts. Each kind of
    // failure has its own exception type: the program or the id, no usable stream, and too slow.
    service->setTiming(YouTubeTiming{.searchAttemptLimit = 2s, .manifestLimit = 300ms, .coverLimit = 2s});
    EXPECT_THROW(waitForOutcome(service->getStreamUri("fail_slow", false)), TimeoutError);
    ::testing::internal::GetCapturedStdout();
}

// --- downloads into the vault ---

TEST_F(YouTubeServiceTest, DownloadSavesStreamCoverAndRecord) {
    const qint64 size = 3 * 1024 * 1024 + 123;
    servers.addStream("dlComplete1", {size, YouTubeTestServers::Delivery::ranged});
    // The fake program inherits the environment when it starts, so the size must be set before the
    // download launches it.
    qputenv("FAKE_YTDLP_FILESIZE", QByteArray::number(size));
    const Track stored = download(result("dlComplete1", "Canción de prueba", servers.coverUrl("dlComplete1")));

    // The accented letter and the spaces of the title each become an underscore, and the video id
    // is appended: "Canción de prueba" gives "Canci_n_de_prueba_dlComplete1".
    const QString media = QDir(tracksDirectory()).filePath("Canci_n_de_prueba_dlComplete1.mp4");
    EXPECT_EQ(stored.localFilePath(), media);
    EXPECT_EQ(readFile(media), YouTubeTestServers::streamBytes(0, size));
    ASSERT_TRUE(stored.localCoverPath());
    EXPECT_EQ(QFileInfo(*stored.localCoverPath()).fileName(), "cover_dlComplete1.jpg");
    EXPECT_EQ(readFile(*stored.localCoverPath()), YouTubeTestServers::coverBytes());
    EXPECT_EQ(stored.id(), "vault_dlComplete1");
    EXPECT_EQ(stored.source(), TrackSource::Vault);
    EXPECT_EQ(stored.fileSizeBytes(), size);
    EXPECT_EQ(stored.audioFormat(), "MP4");
    EXPECT_EQ(stored.bitrateKbps(), 501);
    EXPECT_TRUE(libraryHas("vault_dlComplete1"));
    // The manifest's request headers go with the stream request.
    EXPECT_EQ(servers.lastStreamHeader("sec-fetch-mode"), "navigate");

    const QList<double> progress = progressValues();
    // The start, at least one report during the transfer, and the two closing ones.
    ASSERT_GE(progress.size(), 4);
    EXPECT_EQ(progress.first(), 0.02);
    EXPECT_EQ(progress.mid(progress.size() - 2), (QList<double>{0.99, 1.0}));
    // Reports during the transfer come at least 0.02 apart and stop at 0.98. The last two are left
    // out because 0.98 to 0.99 is a smaller step.
    for (qsizetype i = 1; i < progress.size() - 2; ++i) {
        EXPECT_GE(progress[i] - progress[i - 1], 0.02);
        EXPECT_LE(progress[i], 0.98);
    }
    for (const Report& report : reports) {
        EXPECT_EQ(report.label, "MP4");
        EXPECT_EQ(report.kbps, 501);
    }
}

TEST_F(YouTubeServiceTest, LongStreamsComeInRanges) {
    // 20975616 bytes need three ranges of 10 MiB. The third asks up to byte 31457279 although the
    // stream ends at 20975615, so it brings just the remaining 4096 bytes.
    const qint64 size = 2 * 10 * 1024 * 1024 + 4096;
    servers.addStream("dlRanged01", {size, YouTubeTestServers::Delivery::ranged});
    const Track stored = download(result("dlRanged01"));
    EXPECT_EQ(readFile(*stored.localFilePath()), YouTubeTestServers::streamBytes(0, size));
    EXPECT_EQ(servers.streamRanges(),
              (QStringList{"bytes=0-10485759", "bytes=10485760-20971519", "bytes=20971520-31457279"}));
}

TEST_F(YouTubeServiceTest, StreamsOfOtherShapes) {
    struct Case {
        const char* videoId;
        qint64 size;
        YouTubeTestServers::Delivery delivery;
    };
    // The 12 MiB streams are longer than one 10 MiB range, so stopping after a range's worth would
    // cut them short. The last two rows cover an empty stream and one that ends exactly on a range
    // boundary.
    const Case cases[] = {
        {"dlUnsized01", 2 * 1024 * 1024 + 5, YouTubeTestServers::Delivery::unsized},
        // Without a length the answer is read to its end, however long it is.
        {"dlUnsized02", 12 * 1024 * 1024 + 5, YouTubeTestServers::Delivery::unsized},
        {"dlClosed001", 12 * 1024 * 1024 + 7, YouTubeTestServers::Delivery::closed},
        {"dlEmpty0001", 0, YouTubeTestServers::Delivery::ranged},
        {"dlExact0001", 10 * 1024 * 1024, YouTubeTestServers::Delivery::ranged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.videoId);
        servers.addStream(c.videoId, {c.size, c.delivery});
        const Track stored = download(result(c.videoId));
        EXPECT_EQ(readFile(*stored.localFilePath()), YouTubeTestServers::streamBytes(0, c.size));
        EXPECT_EQ(stored.fileSizeBytes(), c.size);
    }
}

TEST_F(YouTubeServiceTest, UnknownSizeReportsOnlyAroundTheTransfer) {
    servers.addStream("dlSizeZero1", {3 * 1024 * 1024, YouTubeTestServers::Delivery::ranged});
    // With a listed size of 0 there is nothing to divide by, so no share is reported while the 3
    // MiB arrive, and only the fixed values before and after remain.
    qputenv("FAKE_YTDLP_FILESIZE", "0");
    download(result("dlSizeZero1"));
    EXPECT_EQ(progressValues(), (QList<double>{0.02, 0.99, 1.0}));
}

TEST_F(YouTubeServiceTest, RedirectedStreams) {
    using Scheme = testing::LoopbackServer::Scheme;
    // The scheme of the listed address, the number of redirects before the stream, whether they
    // lead to https, and whether the download should succeed.
    struct Case {
        const char* videoId;
        Scheme listedOn;
        int redirects;
        bool toHttps;
        bool saved;
    };
    const Case cases[] = {
        {"dlMoved0001", Scheme::http, 1, false, true},
        {"dlMoved0002", Scheme::http, 3, true, true},    // on to https
        {"dlMoved0003", Scheme::https, 1, false, false}, // never from https to plain http
        {"dlMoved0004", Scheme::http, 25, false, false}, // an endless chain ends
    };
    const qint64 size = 10 * 1024 * 1024 + 9; // two ranges, each request redirected
    for (const Case& c : cases) {
        SCOPED_TRACE(c.videoId);
        // The manifest carries the stream's address, so the scheme must be set before the download
        // asks for it.
        servers.listStreamsOn(c.listedOn);
        servers.addStream(c.videoId, {size, YouTubeTestServers::Delivery::ranged, c.redirects, c.toHttps});
        if (c.saved) {
            const Track stored = download(result(c.videoId));
            EXPECT_EQ(readFile(*stored.localFilePath()), YouTubeTestServers::streamBytes(0, size));
        } else {
            EXPECT_THROW(download(result(c.videoId)), VideoServiceError);
        }
    }
}

TEST_F(YouTubeServiceTest, CutConnectionFailsAndLeavesNothingBehind) {
    servers.addStream("dlCut000001", {4 * 1024 * 1024, YouTubeTestServers::Delivery::cut});
    EXPECT_THROW(download(result("dlCut000001")), VideoServiceError);
    // Hidden and system entries are listed too, so a partial file under a temporary dotted name
    // would also be found.
    EXPECT_EQ(QDir(tracksDirectory()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    EXPECT_FALSE(libraryHas("vault_dlCut000001"));
}

TEST_F(YouTubeServiceTest, SavingAgainReplacesTheCopyOnlyOnceTheNewOneIsComplete) {
    const QString fileName = QStringLiteral("Canci_n_de_prueba_dlAgain0001.mp4");
    const qint64 firstSize = 3 * 1024 * 1024 + 1;
    servers.addStream("dlAgain0001", {firstSize, YouTubeTestServers::Delivery::ranged});
    // The title and id stay the same throughout the test, so all three downloads aim at this one
    // path.
    const QString media = *download(result("dlAgain0001")).localFilePath();

    servers.addStream("dlAgain0001", {4 * 1024 * 1024, YouTubeTestServers::Delivery::cut});
    EXPECT_THROW(download(result("dlAgain0001")), VideoServiceError);
    EXPECT_EQ(readFile(media), YouTubeTestServers::streamBytes(0, firstSize)) << "the copy the library plays";
    // Exactly one file: the failed attempt has left no partial copy beside the old one.
    EXPECT_EQ(QDir(tracksDirectory()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{fileName});
    EXPECT_TRUE(libraryHas("vault_dlAgain0001"));

    // Shorter than the first copy (2097155 bytes against 3145729), so writing over the old file
    // without truncating it would leave a tail that the comparison below finds.
    const qint64 secondSize = 2 * 1024 * 1024 + 3;
    servers.addStream("dlAgain0001", {secondSize, YouTubeTestServers::Delivery::ranged});
    const Track stored = download(result("dlAgain0001"));
    EXPECT_EQ(stored.localFilePath(), media);
    EXPECT_EQ(stored.fileSizeBytes(), secondSize);
    EXPECT_EQ(readFile(media), YouTubeTestServers::streamBytes(0, secondSize));
    EXPECT_EQ(QDir(tracksDirectory()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{fileName});
}

// A failing search replaces the video service client; what the old one is
// doing for a download or a stream address is not cut short by that.
TEST_F(YouTubeServiceTest, AClientRefreshLeavesRunningWorkAlone) {
    // The address lookup is held open while a whole search fails, so its limit is raised to keep
    // it from timing out meanwhile.
    service->setTiming(YouTubeTiming{.searchAttemptLimit = 2s, .manifestLimit = 20s, .coverLimit = 2s});
    const qint64 size = 3 * 1024 * 1024;
    servers.addStream("dlRefresh01", {size, YouTubeTestServers::Delivery::ranged, 0, false, true});
    // QCoro tasks start running when called, so the download and the lookup proceed side by side
    // while the test spins the event loop.
    QCoro::Task<Track> downloading = service->downloadToVault([](double, QString, int) {}, result("dlRefresh01"));
    QCoro::Task<QString> resolving = service->getStreamUri("holdAddress", true);
    ASSERT_TRUE(spinUntil([&] { return servers.heldAnswers() == 1; })) << "the transfer is under way";
    // Both waits are needed: the client must be replaced while the transfer and the lookup are
    // each in progress, or the test would prove nothing.
    ASSERT_TRUE(spinUntil([&] {
        return servers.ytDlpCalls().contains(servers.settings().webHost + "/watch?v=holdAddress");
    })) << "the manifest is being made";

    // With the web search refused, the search goes through all its attempts, including the one on
    // a new client, before it throws.
    servers.answerSearch(429, "{}");
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(search("fail_exit"), VideoServiceError);
    ::testing::internal::GetCapturedStdout();

    // Only now can the held answers finish; complete bytes and a valid address show that both jobs
    // survived the replacement.
    servers.release();
    const Track stored = waitForOutcome(std::move(downloading));
    EXPECT_EQ(readFile(*stored.localFilePath()), YouTubeTestServers::streamBytes(0, size));
    EXPECT_EQ(QUrl(waitForOutcome(std::move(resolving))).path(), "/stream/holdAddress/251");
}

TEST_F(YouTubeServiceTest, UnderscoresLeaveTheIdInNamesButNotInTheVideoId) {
    // Outer underscores are dropped and inner runs shrink to one in the track id and file name,
    // giving "lead_trail". The video id keeps its exact form, since it identifies the video to the
    // service.
    servers.addStream("__lead__trail__", {1000, YouTubeTestServers::Delivery::ranged});
    // Not https: no cover is fetched.
    const Track stored = download(result("__lead__trail__", "Título", "http://127.0.0.1:9/cover.jpg"));
    EXPECT_EQ(stored.id(), "vault_lead_trail");
    EXPECT_EQ(stored.youtubeVideoId(), "__lead__trail__");
    EXPECT_EQ(QFileInfo(*stored.localFilePath()).fileName(), "T_tulo_lead_trail.mp4");
    EXPECT_EQ(stored.localCoverPath(), std::nullopt);
}

TEST_F(YouTubeServiceTest, DownloadsThatCannotStart) {
    // Caught by hand instead of with EXPECT_THROW because the message is compared too; ADD_FAILURE
    // covers the case where nothing is thrown.
    try {
        download(Track(TrackFields{.id = ""}));
        ADD_FAILURE() << "downloaded";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "ID de video de YouTube inválido.");
    }
    try {
        download(result("noaudio"));
        ADD_FAILURE() << "downloaded";
    } catch (const StreamUnavailableError& error) {
        EXPECT_STREQ(error.what(), "No se encontraron streams válidos para descargar este video.");
    }
    // Not even the first 0.02 is reported until a stream to download has been found.
    EXPECT_TRUE(reports.isEmpty());
}

} // namespace
} // namespace velmora
