// Time from starting the program to its first drawn frame, with an empty
// library, against a bare Qt Quick window in the same Material style started
// the same way. Both run as new processes; the scene graph's own timing lines
// mark the first frame: "Frame prepared" follows the first sync and render of
// the window's content. Needs an X display:
//   xvfb-run -a bench/bench_cold_start
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "program_environment.h"

namespace {

constexpr int kRuns = 11;
constexpr int kLimitMs = 60'000;

// Processor time all threads of a running process have used so far, in
// milliseconds; on a busy machine it moves much less than the wall clock.
double processorMs(qint64 pid) {
    double ms = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly)) ms += double(schedstat.readAll().split(' ').first().toLongLong()) / 1e6;
    }
    return ms;
}

struct FirstFrame {
    double wallMs = -1; // from the start of the process
    double processorMs = -1;
};

// How long the process took to its first frame (negative when it drew none).
// Every start of one program uses the same home, as a user's starts do, so the
// shader caches written by the first start serve the later ones.
FirstFrame firstFrame(const QString& program, const QTemporaryDir& home) {
    QProcessEnvironment environment = programEnvironment(home);
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.time.renderloop=true"));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    FirstFrame frame;
    QByteArray output;
    while (frame.wallMs < 0 && clock.elapsed() < kLimitMs && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(5);
        output += process.readAll();
        if (output.contains("Frame prepared")) {
            frame.wallMs = double(clock.nsecsElapsed()) / 1e6;
            frame.processorMs = processorMs(process.processId());
        }
    }
    process.kill();
    process.waitForFinished();
    if (frame.wallMs < 0) std::fprintf(stderr, "%s drew no frame:\n%s\n", qPrintable(program), output.constData());
    return frame;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Measured {
    std::vector<double> wall;
    std::vector<double> processor;
    FirstFrame middle() const { return {median(wall), median(processor)}; }
};

void measure(const QString& program, const QTemporaryDir& home, Measured& into) {
    const FirstFrame frame = firstFrame(program, home);
    if (frame.wallMs < 0) std::exit(1);
    into.wall.push_back(frame.wallMs);
    into.processor.push_back(frame.processorMs);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QString velmoraProgram = QStringLiteral(VELMORA_PROGRAM);
    const QString baselineProgram = QStringLiteral(BASELINE_PROGRAM);
    const QTemporaryDir velmoraHome;
    const QTemporaryDir baselineHome;
    // One start of each first, so that the libraries are in the file cache
    // and the shaders in the caches of each home. The two programs then take
    // turns, so that a slow spell of the machine weighs on both alike.
    firstFrame(velmoraProgram, velmoraHome);
    firstFrame(baselineProgram, baselineHome);
    Measured velmoraRuns;
    Measured baselineRuns;
    for (int run = 0; run < kRuns; ++run) {
        measure(velmoraProgram, velmoraHome, velmoraRuns);
        measure(baselineProgram, baselineHome, baselineRuns);
    }
    const FirstFrame velmora = velmoraRuns.middle();
    const FirstFrame baseline = baselineRuns.middle();
    std::printf("first frame, velmora with an empty library (median of %d): %.1f ms, %.1f ms of processor time\n",
                kRuns, velmora.wallMs, velmora.processorMs);
    std::printf("first frame, bare Material window (median of %d): %.1f ms, %.1f ms of processor time\n", kRuns,
                baseline.wallMs, baseline.processorMs);
    std::printf("processor time ratio: %.2f\n", velmora.processorMs / baseline.processorMs);
    std::printf("ratio: %.2f (target 1.3)\n", velmora.wallMs / baseline.wallMs);
    return 0;
}
