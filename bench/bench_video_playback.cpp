// What 20 s of a 1080p30 video cost when Velmora plays it in the expanded
// stage of its window: the frames the engine dropped, and the processor time
// next to the plain mpv program showing the same file with its own OpenGL
// output on the same display for the same time. Both run as child processes;
// run it on an X display (under Xvfb: xvfb-run -a -s "-screen 0 1920x1080x24").
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQuickView>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <mpv/client.h>
#include <qcoro/qcorotask.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "controller/app_controller.h"
#include "controller/app_scope.h"
#include "entry/root_view.h"
#include "playback/mpv_media_player.h"

namespace {

constexpr int kPlaySeconds = 20;
constexpr const char* kPlayArgument = "--play";
constexpr int kRuns = 3;

enum ExitStatus { exitPlayed = 0, exitBadUse = 1, exitNoPlayback = 2 };

double seconds(const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; }

double ownCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::int64_t engineCount(velmora::AppController& controller, const char* property) {
    auto* player = qobject_cast<velmora::MpvMediaPlayer*>(controller.player());
    std::int64_t value = 0;
    if (player && player->handle()) mpv_get_property(player->handle(), property, MPV_FORMAT_INT64, &value);
    return value;
}

// The child that runs the application, plays the file from the library's
// playing path and keeps it in the expanded stage; it prints one line of
// figures for the parent.
int playThroughVelmora(const QString& file) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath("cache").toUtf8());
    qputenv("USERPROFILE", home.filePath("home").toUtf8());
    qputenv("VELMORA_AUDIO_OUTPUT", "null");
    qputenv("VELMORA_UPDATE_URL", "http://127.0.0.1:9");
    qputenv("VELMORA_YTDLP", home.filePath("no-yt-dlp").toUtf8());

    std::unique_ptr<velmora::RootView> run = velmora::RootView::create();
    if (!run) return exitNoPlayback;
    run->view().resize(1280, 720);
    run->view().show();
    velmora::AppController& controller = *velmora::AppScope::instance()->controller();

    velmora::TrackFields fields;
    fields.id = QStringLiteral("device_bench");
    fields.title = QStringLiteral("1080p30");
    fields.source = velmora::TrackSource::device;
    fields.localFilePath = file;
    const velmora::Track track(std::move(fields));
    QList<velmora::Track> queue;
    queue.append(track);
    QCoro::Task<> playing = controller.playTrack(track, queue);

    double cpuAtStart = -1;
    std::int64_t droppedAtStart = 0;
    QElapsedTimer clock;
    int status = exitNoPlayback;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (cpuAtStart < 0) {
            if (!controller.isPlaying() || controller.positionMs() <= 0) return;
            cpuAtStart = ownCpuSeconds();
            droppedAtStart =
                engineCount(controller, "frame-drop-count") + engineCount(controller, "decoder-frame-drop-count");
            clock.start();
            return;
        }
        if (clock.elapsed() < kPlaySeconds * 1000) return;
        const double cpu = ownCpuSeconds() - cpuAtStart;
        const std::int64_t vo = engineCount(controller, "frame-drop-count");
        const std::int64_t decoder = engineCount(controller, "decoder-frame-drop-count");
        std::printf("%.3f %lld %lld %lld %s\n", cpu, static_cast<long long>(vo + decoder - droppedAtStart),
                    static_cast<long long>(vo), static_cast<long long>(decoder),
                    controller.videoDisplayMode() == velmora::VideoDisplayMode::expanded ? "expanded" : "other");
        std::fflush(stdout);
        status = exitPlayed;
        run->application().quit();
    });
    poll.start();
    QTimer::singleShot(std::chrono::seconds(kPlaySeconds + 30), [&] { run->application().quit(); });
    run->application().exec();
    return status;
}

struct Run {
    double cpuSeconds = 0;
    QString output;
};

// Runs a program to its end and returns the processor time it used, user and system, and what it printed.
Run measure(const QStringList& command) {
    std::vector<QByteArray> encoded;
    for (const QString& part : command) encoded.push_back(QFile::encodeName(part));
    std::vector<char*> argv;
    for (QByteArray& part : encoded) argv.push_back(part.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) std::exit(1);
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
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), QString::fromUtf8(output).trimmed()};
}

bool generateVideo(const QString& ffmpeg, const QString& file) {
    QProcess process;
    process.start(ffmpeg, {"-hide_banner",
                           "-loglevel",
                           "error",
                           "-y",
                           "-f",
                           "lavfi",
                           "-i",
                           QStringLiteral("testsrc2=size=1920x1080:rate=30:duration=%1").arg(kPlaySeconds + 10),
                           "-f",
                           "lavfi",
                           "-i",
                           QStringLiteral("sine=frequency=440:duration=%1").arg(kPlaySeconds + 10),
                           "-c:v",
                           "libx264",
                           "-preset",
                           "veryfast",
                           "-pix_fmt",
                           "yuv420p",
                           "-c:a",
                           "aac",
                           file});
    return process.waitForFinished(600'000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kPlayArgument) == 0) return playThroughVelmora(QFile::decodeName(argv[2]));
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s\n", argv[0]);
        return exitBadUse;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "needs an X display (try xvfb-run)\n");
        return exitBadUse;
    }
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    const QString mpv = QStandardPaths::findExecutable(QStringLiteral("mpv"));
    if (ffmpeg.isEmpty() || mpv.isEmpty()) {
        std::fprintf(stderr, "needs ffmpeg and mpv on the PATH\n");
        return exitBadUse;
    }
    QTemporaryDir folder;
    const QString video = QDir(folder.path()).filePath(QStringLiteral("1080p30.mp4"));
    if (!folder.isValid() || !generateVideo(ffmpeg, video)) {
        std::fprintf(stderr, "could not make the test video\n");
        return exitBadUse;
    }

    // The same window size as Velmora's, null audio, real-time playback. A
    // display without a graphics card only has software OpenGL, which the
    // mpv program refuses unless told to take it; Velmora draws with it too.
    const QStringList baseline{mpv,
                               "--no-config",
                               "--really-quiet",
                               "--vo=gpu",
                               "--gpu-sw",
                               "--ao=null",
                               "--geometry=1280x720",
                               QStringLiteral("--length=%1").arg(kPlaySeconds),
                               video};
    const QStringList ours{QStringLiteral("/proc/self/exe"), QString::fromLatin1(kPlayArgument), video};

    std::printf("%d s of 1920x1080 H.264 at 30 fps with AAC, null audio output, real time; %d runs each\n",
                kPlaySeconds, kRuns);
    double mpvLeast = 0, oursLeast = 0;
    for (int runIndex = 0; runIndex < kRuns; ++runIndex) {
        const Run plain = measure(baseline);
        const Run velmora = measure(ours);
        // cpu-while-playing dropped vo-drops decoder-drops mode
        const QStringList figures = velmora.output.split(QLatin1Char(' '));
        std::printf(
            "run %d: mpv %.3f s cpu; velmora %.3f s cpu (%s s while playing), %s frames dropped "
            "(vo %s, decoder %s) in the %s stage\n",
            runIndex + 1, plain.cpuSeconds, velmora.cpuSeconds, qPrintable(figures.value(0)),
            qPrintable(figures.value(1)), qPrintable(figures.value(2)), qPrintable(figures.value(3)),
            qPrintable(figures.value(4)));
        mpvLeast = runIndex == 0 ? plain.cpuSeconds : std::min(mpvLeast, plain.cpuSeconds);
        oursLeast = runIndex == 0 ? velmora.cpuSeconds : std::min(oursLeast, velmora.cpuSeconds);
    }
    std::printf("least cpu: mpv %.3f s, velmora %.3f s\n", mpvLeast, oursLeast);
    std::printf("ratio: %.2f\n", oursLeast / mpvLeast);
    return 0;
}
