// Indexing a large device folder, next to the floor of the same work done by
// stock tools: listing the tree with find(1) and storing the same rows with
// the sqlite3 shell in one transaction, about what the disk can do. The scan
// must also leave the UI thread free: the longest stall of its event loop is
// measured with a 1 ms timer while the scan runs.
//
// bench_device_scan            10 000 small files of every extension, names only
// bench_device_scan --tagged   10 000 tagged MP3s with a 30 KB picture each in
//                              200 albums: indexed from nothing, then rescanned
//                              unchanged
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <qcoro/qcorotask.h>

#include "generated_tree.h"
#include "stall_probe.h"
#include "library/database/database_service.h"
#include "library/device/device_pickers.h"
#include "library/device/device_indexer.h"
#include "library/vault/vault_storage_service.h"

namespace {

constexpr int kFiles = 10'000;
constexpr int kAlbums = 200;
constexpr int kCoverBytes = 30 * 1024;

const char* const kCreateTracks =
    "CREATE TABLE tracks (id TEXT PRIMARY KEY, title TEXT NOT NULL, artist TEXT NOT NULL, "
    "album TEXT NOT NULL, duration_seconds INTEGER NOT NULL, source TEXT NOT NULL, local_file_path TEXT, "
    "local_cover_path TEXT, youtube_video_id TEXT, thumbnail_url TEXT, audio_format TEXT NOT NULL, "
    "bitrate_kbps INTEGER NOT NULL, file_size_bytes INTEGER NOT NULL, is_favorite INTEGER NOT NULL DEFAULT 0, "
    "added_at TEXT NOT NULL, track_number INTEGER NOT NULL DEFAULT 0, year INTEGER NOT NULL DEFAULT 0, "
    "genre TEXT NOT NULL DEFAULT '', file_modified_ms INTEGER NOT NULL DEFAULT 0);\n";

QString sqlLiteral(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::QString) return QLatin1Char('\'') + value.toString().replace("'", "''") + '\'';
    return value.toString();
}

// The rows the scan stored, as plain INSERT statements in one transaction.
QByteArray insertStatements(const QList<velmora::Track>& tracks) {
    QByteArray script = "BEGIN;\n";
    for (const velmora::Track& track : tracks) {
        QStringList values;
        for (const auto& [column, value] : track.toMap()) values.append(sqlLiteral(value));
        script += "INSERT OR REPLACE INTO tracks VALUES (" + values.join(',').toUtf8() + ");\n";
    }
    return script + "COMMIT;\n";
}

double runTimed(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(program));
        std::exit(1);
    }
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        std::exit(1);
    }
    return ms;
}

struct Scan {
    double ms = 0;
    StallProbe::Stall stall;
    qsizetype stored = 0;
};

Scan timedScan(velmora::DeviceIndexer& indexer, const QString& tree) {
    StallProbe probe;
    QElapsedTimer timer;
    timer.start();
    probe.start();
    const QList<velmora::Track> found = QCoro::waitFor(indexer.scanDirectoryForTracks(tree));
    return Scan{double(timer.nsecsElapsed()) / 1e6, probe.stop(), found.size()};
}

// One second of MPEG audio without any tag, the body of every tagged file.
QByteArray untaggedAudio(const QTemporaryDir& temp) {
    const QString path = temp.filePath("body.mp3");
    runTimed(QStringLiteral("ffmpeg"), {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                        "sine=frequency=440:duration=1", "-c:a", "libmp3lame", "-b:a", "128k",
                                        "-id3v2_version", "0", "-write_xing", "0", path});
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const bool tagged = application.arguments().contains(QStringLiteral("--tagged"));
    QTemporaryDir temp;
    const QString tree = temp.filePath("tree");
    if (tagged)
        velmora::bench::generateTaggedMp3Tree(tree, kFiles, kAlbums, untaggedAudio(temp), kCoverBytes);
    else
        velmora::bench::generateMediaTree(tree, kFiles);

    const double findMs = runTimed(QStringLiteral("find"), {tree, QStringLiteral("-type"), QStringLiteral("f")});

    velmora::DatabaseService database(temp.filePath("db"));
    QCoro::waitFor(database.getWatchedFolders()); // opens the file and creates the tables
    velmora::VaultStorageService service(temp.filePath("support"),
                                         std::make_unique<velmora::QuickDevicePickers>());
    velmora::DeviceIndexer indexer(database, service);

    // The same probe with nothing to do first: on a busy machine the event
    // loop stalls now and then without any help from the scan.
    StallProbe probe;
    probe.start();
    QEventLoop idle;
    QTimer::singleShot(2000, &idle, &QEventLoop::quit);
    idle.exec();
    const StallProbe::Stall idleStall = probe.stop();

    const Scan first = timedScan(indexer, tree);
    const QList<velmora::Track> stored = QCoro::waitFor(database.getAllTracks());
    if (first.stored != kFiles || stored.size() != kFiles) {
        std::fprintf(stderr, "scan found %lld, stored %lld of %d files\n", static_cast<long long>(first.stored),
                     static_cast<long long>(stored.size()), kFiles);
        return 1;
    }
    const Scan again = timedScan(indexer, tree);

    const QString floorDb = temp.filePath("floor.db");
    runTimed(QStringLiteral("sqlite3"), {floorDb}, kCreateTracks);
    const double sqliteMs = runTimed(QStringLiteral("sqlite3"), {floorDb}, insertStatements(stored));
    const double floorMs = findMs + sqliteMs;

    std::printf("files: %d%s\n", kFiles, tagged ? " tagged MP3s, a 30 KB picture each, 200 albums" : "");
    std::printf("floor find: %.1f ms\n", findMs);
    std::printf("floor sqlite3 (one transaction): %.1f ms\n", sqliteMs);
    std::printf("floor total: %.1f ms\n", floorMs);
    std::printf("scanDirectoryForTracks from nothing: %.1f ms (target %s)\n", first.ms, tagged ? "3000 ms" : "-");
    std::printf("unchanged rescan: %.1f ms, %lld files read again (target 500 ms)\n", again.ms,
                static_cast<long long>(again.stored));
    std::printf("longest UI thread block while idle (machine noise): %.1f ms\n", idleStall.longestMs);
    std::printf("longest UI thread block during the scan: %.1f ms, the UI thread busy %.1f ms of it\n",
                first.stall.longestMs, first.stall.busyMs);
    std::printf("longest UI thread block during the rescan: %.1f ms, the UI thread busy %.1f ms of it\n",
                again.stall.longestMs, again.stall.busyMs);
    std::printf("rescan against the floor: %.2f\n", again.ms / floorMs);
    std::printf("ratio: %.2f (target %s)\n", first.ms / floorMs, tagged ? "3000 ms in all" : "20");
    return 0;
}
