// What 20 s of a 1080p30 video cost when Velmora plays it in the expanded
// stage of its window: the frames the engine dropped, and the processor time
// next to the plain mpv program showing the same file with its own OpenGL
// output on the same display for the same time. Both run as child processes;
// run it on an X display (under Xvfb: xvfb-run -a -s "-screen 0 1920x1080x24").
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

#include <mpv/client.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "child_process.h"
#include "controller/app_controller.h"
#include "controller/app_scope.h"
#include "entry/root_view.h"
#include "playback/mpv_media_player.h"

namespace {

constexpr int kPlaySeconds = 20;
constexpr const char* kPlayArgument = "--play";
constexpr int kRuns = 3;

enum ExitStatus { exitPlayed = 0, exitBadUse = 1, exitNoPlayback = 2 };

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
    fields.source = velmora::TrackSource::Device;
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
                    controller.videoDisplayMode() == velmora::VideoDisplayMode::Expanded ? "expanded" : "other");
        std::fflush(stdout);
        status = exitPlayed;
        run->application().quit();
    });
    poll.start();
    QTimer::singleShot(std::chrono::seconds(kPlaySeconds + 30), [&] { run->application().quit(); });
    run->application().exec();
    return status;
}

bool generateVideo(const QString& ffmpeg, const QString& file) {
    const QString length = QString::number(kPlaySeconds + 10);
    return generateMedia(ffmpeg, {"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30:duration=" + length, "-f",
                                  "lavfi", "-i", "sine=frequency=440:duration=" + length, "-c:v", "libx264", "-preset",
                                  "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac", file});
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
    const std::optional<MediaTools> tools = findMediaTools();
    if (!tools) return exitBadUse;
    QTemporaryDir folder;
    const QString video = QDir(folder.path()).filePath(QStringLiteral("1080p30.mp4"));
    if (!folder.isValid() || !generateVideo(tools->ffmpeg, video)) {
        std::fprintf(stderr, "could not make the test video\n");
        return exitBadUse;
    }

    // The same window size as Velmora's, null audio, real-time playback. A
    // display without a graphics card only has software OpenGL, which the
    // mpv program refuses unless told to take it; Velmora draws with it too.
    const QStringList baseline{
        tools->mpv, "--no-config", "--really-quiet",      "--vo=gpu",
        "--gpu-sw", "--ao=null",   "--geometry=1280x720", QStringLiteral("--length=%1").arg(kPlaySeconds),
        video,
    };
    const QStringList ours{QStringLiteral("/proc/self/exe"), QString::fromLatin1(kPlayArgument), video};

    std::printf("%d s of 1920x1080 H.264 at 30 fps with AAC, null audio output, real time; %d runs each\n",
                kPlaySeconds, kRuns);
    double mpvLeast = 0, oursLeast = 0;
    for (int runIndex = 0; runIndex < kRuns; ++runIndex) {
        const ChildRun plain = runChild(baseline);
        const ChildRun velmora = runChild(ours);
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
