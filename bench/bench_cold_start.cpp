// Time from starting the program to its first drawn frame, with an empty
// library, against a bare Qt Quick window in the same Material style started
// the same way. Both run as new processes; the scene graph's own timing lines
// mark the first frame: "Frame prepared" follows the first sync and render of
// the window's content. Needs an X display:
//   xvfb-run -a bench/bench_cold_start
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "program_environment.h"

namespace {

constexpr int kRuns = 7;
constexpr int kLimitMs = 60'000;

// Milliseconds from the start of the process to its first frame, or -1.
// Every start of one program uses the same home, as a user's starts do, so the
// shader caches written by the first start serve the later ones.
double firstFrameMs(const QString& program, const QTemporaryDir& home) {
    QProcessEnvironment environment = programEnvironment(home);
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.time.renderloop=true"));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    double firstFrame = -1;
    QByteArray output;
    while (firstFrame < 0 && clock.elapsed() < kLimitMs && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(5);
        output += process.readAll();
        if (output.contains("Frame prepared")) firstFrame = double(clock.nsecsElapsed()) / 1e6;
    }
    process.kill();
    process.waitForFinished();
    if (firstFrame < 0) std::fprintf(stderr, "%s drew no frame:\n%s\n", qPrintable(program), output.constData());
    return firstFrame;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double medianFirstFrame(const QString& program) {
    const QTemporaryDir home;
    // One start first, so that the libraries are in the file cache and the
    // shaders in the caches of this home.
    firstFrameMs(program, home);
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double ms = firstFrameMs(program, home);
        if (ms < 0) std::exit(1);
        times.push_back(ms);
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const double velmora = medianFirstFrame(QStringLiteral(VELMORA_PROGRAM));
    const double baseline = medianFirstFrame(QStringLiteral(BASELINE_PROGRAM));
    std::printf("first frame, velmora with an empty library (median of %d): %.1f ms\n", kRuns, velmora);
    std::printf("first frame, bare Material window (median of %d): %.1f ms\n", kRuns, baseline);
    std::printf("ratio: %.2f (target 1.3)\n", velmora / baseline);
    return 0;
}
