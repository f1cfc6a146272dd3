// Indexing a large device folder, next to the floor of the same work done by
// stock tools: listing the tree with find(1) and storing the same rows with
// the sqlite3 shell in one transaction, about what the disk can do. The scan
// must also leave the UI thread free: the longest stall of its event loop is
// measured with a 1 ms timer while the scan runs.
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
#include "library/device/device_track.h"
#include "library/vault/vault_storage_service.h"

namespace {

constexpr int kFiles = 10'000;

const char* const kCreateTracks =
    "CREATE TABLE tracks (id TEXT PRIMARY KEY, title TEXT NOT NULL, artist TEXT NOT NULL, "
    "album TEXT NOT NULL, duration_seconds INTEGER NOT NULL, source TEXT NOT NULL, local_file_path TEXT, "
    "local_cover_path TEXT, youtube_video_id TEXT, thumbnail_url TEXT, audio_format TEXT NOT NULL, "
    "bitrate_kbps INTEGER NOT NULL, file_size_bytes INTEGER NOT NULL, is_favorite INTEGER NOT NULL DEFAULT 0, "
    "added_at TEXT NOT NULL);\n";

QString sqlLiteral(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::QString) return QLatin1Char('\'') + value.toString().replace("'", "''") + '\'';
    return value.toString();
}

// The rows the scan stores, as plain INSERT statements; each is its own transaction.
QByteArray insertStatements(const QStringList& files) {
    QByteArray script = "BEGIN;\n";
    for (const QString& path : files) {
        const velmora::Track track = velmora::trackFromMediaFile(path, path, velmora::TrackSource::device, 16);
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir temp;
    const QString tree = temp.filePath("tree");
    const QStringList files = velmora::bench::generateMediaTree(tree, kFiles);

    const double findMs = runTimed(QStringLiteral("find"), {tree, QStringLiteral("-type"), QStringLiteral("f")});
    const QString floorDb = temp.filePath("floor.db");
    runTimed(QStringLiteral("sqlite3"), {floorDb}, kCreateTracks);
    const double sqliteMs = runTimed(QStringLiteral("sqlite3"), {floorDb}, insertStatements(files));
    const double floorMs = findMs + sqliteMs;

    velmora::DatabaseService database(temp.filePath("db"));
    QCoro::waitFor(database.getWatchedFolders()); // opens the file and creates the tables
    velmora::VaultStorageService service(temp.filePath("support"), database,
                                         std::make_unique<velmora::QuickDevicePickers>());

    // The same probe with nothing to do first: on a busy machine the event
    // loop stalls now and then without any help from the scan.
    StallProbe probe;
    probe.start();
    QEventLoop idle;
    QTimer::singleShot(2000, &idle, &QEventLoop::quit);
    idle.exec();
    const StallProbe::Stall idleStall = probe.stop();

    QElapsedTimer timer;
    timer.start();
    probe.start();
    const QList<velmora::Track> found = QCoro::waitFor(service.scanDirectoryForTracks(tree));
    const double scanMs = double(timer.nsecsElapsed()) / 1e6;
    const StallProbe::Stall scanStall = probe.stop();
    const QList<velmora::Track> stored = QCoro::waitFor(database.getAllTracks());
    if (found.size() != kFiles || stored.size() != kFiles) {
        std::fprintf(stderr, "scan found %lld, stored %lld of %d files\n", static_cast<long long>(found.size()),
                     static_cast<long long>(stored.size()), kFiles);
        return 1;
    }

    std::printf("files: %d\n", kFiles);
    std::printf("floor find: %.1f ms\n", findMs);
    std::printf("floor sqlite3 (one transaction): %.1f ms\n", sqliteMs);
    std::printf("floor total: %.1f ms\n", floorMs);
    std::printf("scanDirectoryForTracks: %.1f ms\n", scanMs);
    std::printf("longest UI thread block while idle (machine noise): %.1f ms\n", idleStall.longestMs);
    std::printf("longest UI thread block during the scan: %.1f ms, the UI thread busy %.1f ms of it\n",
                scanStall.longestMs, scanStall.busyMs);
    std::printf("ratio: %.2f (target 20)\n", scanMs / floorMs);
    return 0;
}
