// Resident memory of the running program with an empty library, 10,000 and
// 100,000 tracks: each library is written into a fresh data folder, the
// program is started on it and measured once its memory has settled (the
// library read, the window drawn). The ratio is the memory with 100,000
// tracks over the memory with none. Needs an X display:
//   xvfb-run -a bench/bench_library_memory
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <qcoro/qcorotask.h>

#include <cstdio>
#include <cstdlib>

#include "generated_library.h"
#include "library/database/database_service.h"
#include "program_environment.h"
#include "resident_memory.h"

namespace {

constexpr int kSizes[] = {0, 10'000, 100'000};
constexpr int kSampleMs = 250;
// Settled: eight samples in a row (two seconds) within 0.5% of each other.
constexpr int kSettledSamples = 8;

void writeLibrary(const QTemporaryDir& home, int tracks) {
    velmora::DatabaseService database(home.filePath(QStringLiteral("data/Velmora/velmora/velmora_db")));
    QCoro::waitFor(database.getWatchedFolders()); // creates the file and its tables
    velmora::bench::storeLibrary(database.filePath(), velmora::bench::makeLibrary(tracks));
}

// The program's resident memory once it stops changing, in kilobytes.
qint64 settledResidentKilobytes(const QTemporaryDir& home) {
    QProcessEnvironment environment = programEnvironment(home);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start(QStringLiteral(VELMORA_PROGRAM), {});
    if (!program.waitForStarted()) {
        std::fprintf(stderr, "cannot start %s\n", VELMORA_PROGRAM);
        std::exit(1);
    }
    const QString pid = QString::number(program.processId());
    QDeadlineTimer deadline(std::chrono::seconds(90));
    qint64 previous = 0;
    int steady = 0;
    while (steady < kSettledSamples && !deadline.hasExpired()) {
        QThread::msleep(kSampleMs);
        const qint64 resident = residentKilobytes(pid);
        if (resident == 0) {
            std::fprintf(stderr, "the program ended early\n");
            std::exit(1);
        }
        steady = previous > 0 && qAbs(resident - previous) * 200 <= previous ? steady + 1 : 0;
        previous = resident;
    }
    program.terminate();
    if (!program.waitForFinished(10'000)) program.kill();
    return previous;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    qint64 empty = 0;
    qint64 largest = 0;
    for (const int tracks : kSizes) {
        const QTemporaryDir home;
        writeLibrary(home, tracks);
        const qint64 resident = settledResidentKilobytes(home);
        if (tracks == 0) empty = resident;
        largest = resident;
        std::printf("%6d tracks: %.1f MB resident, +%.1f MB over an empty library\n", tracks,
                    double(resident) / 1024.0, double(resident - empty) / 1024.0);
        std::fflush(stdout);
    }
    std::printf("ratio: %.2f\n", double(largest) / double(empty));
    return 0;
}
