// Start-up reads the whole library into tracks, and the search box filters it
// on every keystroke. Loading 100,000 tracks through the database service is
// compared with the sqlite3 command-line tool printing the same rows in the
// same order; filtering is compared with one 60 Hz frame.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "records/library_filter.h"
#include "records/track.h"
#include "platform/local_time_zone.h"
#include "library/database/database_service.h"
#include "generated_library.h"

namespace {

constexpr int kTracks = 100'000;
constexpr int kRuns = 5;
constexpr double kFrameMs = 16.0;

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timeMs(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    velmora::platform::pinLocalTimeZone(); // as the app does at start
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    velmora::DatabaseService service(dir.path());
    QCoro::waitFor(service.getWatchedFolders()); // creates the file and opens the connection

    const QList<velmora::Track> library = velmora::bench::makeLibrary(kTracks);
    velmora::bench::storeLibrary(service.filePath(), library);

    QList<double> cliMs;
    QList<double> serviceMs;
    qsizetype loaded = 0;
    for (int run = 0; run < kRuns; ++run) {
        cliMs.append(timeMs([&] {
            QProcess sqlite;
            sqlite.setStandardOutputFile(QProcess::nullDevice());
            sqlite.start(QStringLiteral("sqlite3"),
                         {service.filePath(), QStringLiteral("SELECT * FROM tracks ORDER BY added_at DESC")});
            if (!sqlite.waitForFinished(-1) || sqlite.exitCode() != 0) {
                std::fprintf(stderr, "sqlite3 failed: %s\n", qPrintable(sqlite.errorString()));
                std::exit(1);
            }
        }));
        // The load ends when the tracks are in hand; freeing the previous
        // run's tracks is not part of it.
        QList<velmora::Track> tracks;
        serviceMs.append(timeMs([&] { tracks = QCoro::waitFor(service.getAllTracks()); }));
        loaded = tracks.size();
    }
    if (loaded != kTracks) {
        std::fprintf(stderr, "loaded %lld tracks, expected %d\n", static_cast<long long>(loaded), kTracks);
        return 1;
    }

    // The first query after a library change also folds the library's texts
    // once; it is timed apart from the queries that follow.
    const QString typed = QStringLiteral("amor eterno");
    const velmora::LibrarySearch search(library);
    qsizetype matches = 0;
    const double firstQuery =
        timeMs([&] { matches += search.filtered(velmora::LibraryFilter::All, typed.left(1)).size(); });
    QList<double> filterMs;
    for (qsizetype length = 1; length <= typed.size(); ++length) {
        const QString query = typed.left(length);
        filterMs.append(timeMs([&] { matches += search.filtered(velmora::LibraryFilter::All, query).size(); }));
    }

    const double filter = median(filterMs);
    const double cli = median(cliMs);
    const double load = median(serviceMs);
    std::printf("tracks: %d\n", kTracks);
    std::printf("filter while typing \"%s\" (median of %lld): %.2f ms, %lld matches in all\n", qPrintable(typed),
                static_cast<long long>(filterMs.size()), filter, static_cast<long long>(matches));
    std::printf("first query after a library change: %.2f ms\n", firstQuery);
    std::printf("filter ratio (to %.0f ms): %.2f\n", kFrameMs, filter / kFrameMs);
    std::printf("sqlite3 command line (median of %d): %.1f ms\n", kRuns, cli);
    std::printf("getAllTracks (median of %d): %.1f ms\n", kRuns, load);
    std::printf("ratio: %.2f\n", load / cli);
    return 0;
}
