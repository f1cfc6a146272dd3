#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStandardPaths>
#include <QStringList>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

// Running the programs a benchmark compares: its own playing role and the
// baseline program, each as a child whose processor time the kernel counts.
// Linux only, like the benchmarks that use it.

inline double secondsOf(const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; }

// The processor time this process has used so far, user and system.
inline double ownCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
}

struct ChildRun {
    double cpuSeconds = 0; // user and system
    double wallSeconds = 0;
    QString output; // what it printed, trimmed
};

// Runs a program to its end; a program that cannot run or fails ends the benchmark.
inline ChildRun runChild(const QStringList& command) {
    std::vector<QByteArray> encoded;
    for (const QString& part : command) encoded.push_back(QFile::encodeName(part));
    std::vector<char*> argv;
    for (QByteArray& part : encoded) argv.push_back(part.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) std::exit(1);
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    close(pipeEnds[1]);
    QByteArray output;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, got);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) {
        std::perror("could not run the child");
        std::exit(1);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed with status %d\n", argv[0], status);
        std::exit(1);
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    return {secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime), wall.count(), QString::fromUtf8(output).trimmed()};
}

// Makes a test file with ffmpeg's generators; false when ffmpeg failed.
inline bool generateMedia(const QString& ffmpeg, const QStringList& arguments) {
    QProcess process;
    process.start(ffmpeg, QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments);
    return process.waitForFinished(600'000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

struct MediaTools {
    QString ffmpeg; // makes the test media
    QString mpv;    // the baseline player
};

// Both programs from the PATH, or nothing (said on the error stream) when one is missing.
inline std::optional<MediaTools> findMediaTools() {
    MediaTools tools{QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                     QStandardPaths::findExecutable(QStringLiteral("mpv"))};
    if (tools.ffmpeg.isEmpty() || tools.mpv.isEmpty()) {
        std::fprintf(stderr, "needs ffmpeg and mpv on the PATH\n");
        return std::nullopt;
    }
    return tools;
}
