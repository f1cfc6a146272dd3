// Saving a 200 MB stream into the vault through the whole download path (the
// yt-dlp manifest, ranged requests, chunked writes off the UI thread, the
// library record), next to curl(1) fetching the same address to a file in the
// same run. Also prints how far the process's resident memory grew during the
// download: the stream must never be held whole.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <qcoro/qcorotask.h>

#include "fakes/fake_device_pickers.h"
#include "fakes/youtube_test_servers.h"
#include "library/database/database_service.h"
#include "library/vault/vault_storage_service.h"
#include "youtube/youtube_service.h"

namespace {

using velmora::testing::YouTubeTestServers;

// 209,715,200 bytes. The test server's stream, the size given to the fake yt-dlp and the check on
// the stored file all use this one value and have to agree.
constexpr qint64 kStreamBytes = 200LL * 1024 * 1024;
constexpr int kRounds = 3;
const QString kVideoId = QStringLiteral("benchStream1");

// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM").
qint64 statusKilobytes(const char* field) {
    // Returns -1 when the file cannot be opened or has no such field.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // Skips the name and one character more, trims the padding and keeps the part before the
        // unit: "VmRSS:    1234 kB" gives 1234, whether or not the caller's name includes the
        // colon.
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field)) + 1).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Lets the high-water mark start again from the current resident size.
void resetPeakMemory() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // On Linux, writing 5 here resets only the peak mark; no memory is released.
    if (clearRefs.open(QIODevice::WriteOnly)) clearRefs.write("5");
}

// The time includes starting the curl process. With -f an HTTP error gives a non-zero exit code,
// so an error page is never timed as a download, and the limit is ten minutes. The file is deleted
// after the clock is read.
double curlSeconds(const QString& address, const QString& target) {
    QElapsedTimer clock;
    clock.start();
    QProcess curl;
    curl.start(QStringLiteral("curl"), {QStringLiteral("-sf"), QStringLiteral("-o"), target, address});
    if (!curl.waitForFinished(600'000) || curl.exitCode() != 0) {
        std::fprintf(stderr, "curl failed: %s\n", qPrintable(curl.errorString()));
        std::exit(1);
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    QFile::remove(target);
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    // The data and config folders are redirected before the application object and the services
    // exist, so that none of them picks up the user's own.
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    QCoreApplication application(argc, argv);

    YouTubeTestServers servers;
    servers.addStream(kVideoId, {kStreamBytes, YouTubeTestServers::Delivery::ranged});
    qputenv("FAKE_YTDLP_FILESIZE", QByteArray::number(kStreamBytes));
    const QString address = qEnvironmentVariable("FAKE_YTDLP_STREAM_BASE") + QStringLiteral("/stream/") + kVideoId;

    velmora::DatabaseService database(home.filePath("db"));
    velmora::VaultStorageService vault(home.filePath("support"),
                                       std::make_unique<velmora::testing::FakeDevicePickers>());
    velmora::YouTubeAudioService service(servers.settings(), {&vault, &database});
    const velmora::Track track(
        velmora::TrackFields{.id = "yt_" + kVideoId, .title = "Bench", .youtubeVideoId = kVideoId});

    // Starts far above any real time, so the first round always replaces it.
    double bestCurl = 1e9;
    double bestOurs = 1e9;
    qint64 peakGrowthKb = 0;
    for (int round = 0; round < kRounds; ++round) {
        bestCurl = std::min(bestCurl, curlSeconds(address, home.filePath("curl.bin")));

        // Read just before the peak is reset, to give the level that growth is counted from. With
        // 60,000 kB before and a peak of 75,360 kB, growth is 15,360 kB, printed as 15.0 MB. Times
        // keep the best round, but growth keeps the worst.
        const qint64 residentBefore = statusKilobytes("VmRSS:");
        resetPeakMemory();
        QElapsedTimer clock;
        clock.start();
        // The progress callback ignores its arguments. waitFor runs the event loop on this thread
        // until the download task is done.
        const velmora::Track stored = QCoro::waitFor(service.downloadToVault([](double, QString, int) {}, track));
        bestOurs = std::min(bestOurs, clock.nsecsElapsed() / 1e9);
        peakGrowthKb = std::max(peakGrowthKb, statusKilobytes("VmHWM:") - residentBefore);
        // A shortened file would make the download look fast, so the run fails before any figure
        // is printed.
        if (stored.fileSizeBytes() != kStreamBytes) {
            std::fprintf(stderr, "the vault file has %lld bytes\n", static_cast<long long>(stored.fileSizeBytes()));
            return 1;
        }
        // Removes only the file, so the rounds do not pile up 200 MB each on disk.
        QFile::remove(*stored.localFilePath());
    }

    std::printf("stream: %lld MB over loopback, best of %d rounds\n", kStreamBytes / (1024 * 1024), kRounds);
    // Dividing by 1048576 turns bytes into MB, so 200 MB in 0.5 s prints 400 MB/s.
    std::printf("curl to a file:           %.3f s (%.0f MB/s)\n", bestCurl, kStreamBytes / 1048576.0 / bestCurl);
    std::printf("downloadToVault:          %.3f s (%.0f MB/s)\n", bestOurs, kStreamBytes / 1048576.0 / bestOurs);
    std::printf("peak resident growth:     %.1f MB (target <= 32)\n", peakGrowthKb / 1024.0);
    // Above 1 means the vault download took longer than curl.
    std::printf("ratio: %.2f\n", bestOurs / bestCurl);
    return 0;
}
