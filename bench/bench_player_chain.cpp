// What a minute of audio through the full equalizer chain costs in processor
// time when Velmora's player plays it, next to the plain mpv program doing the
// same work. Both run as child processes, to the null audio output without
// waiting for real time, so that the figures are decoding and filtering
// (plus start and shutdown) and nothing else.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "child_process.h"
#include "playback/media_error.h"
#include "playback/media_player_factory.h"
#include "playback/mpv_media_player.h"

namespace {

// Six fixed stages and the four of the Tambora section, the longest chain the console sends.
constexpr const char* kChain =
    "equalizer=f=40:width_type=h:width=28:g=24.0,equalizer=f=80:width_type=h:width=50:g=18.0,"
    "equalizer=f=300:width_type=h:width=140:g=-7.0,equalizer=f=1000:width_type=h:width=500:g=1.0,"
    "equalizer=f=3500:width_type=h:width=1400:g=2.5,equalizer=f=12000:width_type=h:width=5000:g=8.0,"
    "equalizer=f=190:width_type=h:width=90:g=30.0,equalizer=f=420:width_type=h:width=140:g=-5.5,"
    "equalizer=f=3800:width_type=h:width=1100:g=35.0,equalizer=f=6500:width_type=h:width=2000:g=4.0";

// Other work on the machine only ever adds processor time, so each side's
// least is the figure compared.
constexpr int kRuns = 5;
constexpr const char* kPlayArgument = "--play";
constexpr auto kPlayLimit = std::chrono::minutes(2);

enum ExitStatus { exitPlayed = 0, exitBadUse = 1, exitOpenFailed = 2, exitTimedOut = 3 };

QCoro::Task<> applyChainAndOpen(velmora::MpvMediaPlayer* player, QString file) {
    try {
        co_await player->setEngineProperty(QStringLiteral("af"), QString::fromLatin1(kChain));
        co_await player->open(file);
    } catch (const velmora::MediaError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        QCoreApplication::exit(exitOpenFailed);
    }
}

// The child that plays the file through Velmora's player until its end.
int playThroughVelmora(int argc, char** argv, const QString& file) {
    QCoreApplication application(argc, argv);
    velmora::initialiseMediaEngine();
    velmora::MpvMediaPlayer player(
        {.audioOutput = QStringLiteral("null"), .videoOutput = QStringLiteral("null"), .untimedAudio = true});
    QObject::connect(&player, &velmora::MediaPlayer::completedChanged, &application, [](bool completed) {
        if (completed) QCoreApplication::exit(exitPlayed);
    });
    QTimer::singleShot(kPlayLimit, &application, [] { QCoreApplication::exit(exitTimedOut); });
    applyChainAndOpen(&player, file);
    return QCoreApplication::exec();
}

bool generateAudio(const QString& ffmpeg, const QString& file) {
    return generateMedia(ffmpeg, {"-f", "lavfi", "-i", "sine=frequency=220:duration=60:sample_rate=48000", "-ac", "2",
                                  "-c:a", "aac", "-b:a", "160k", file});
}

double least(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kPlayArgument) == 0)
        return playThroughVelmora(argc, argv, QFile::decodeName(argv[2]));
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s\n", argv[0]);
        return exitBadUse;
    }

    const std::optional<MediaTools> tools = findMediaTools();
    if (!tools) return exitBadUse;
    QTemporaryDir folder;
    const QString audio = QDir(folder.path()).filePath(QStringLiteral("minute.m4a"));
    if (!folder.isValid() || !generateAudio(tools->ffmpeg, audio)) {
        std::fprintf(stderr, "could not make the test audio\n");
        return exitBadUse;
    }

    const QStringList baseline{tools->mpv,
                               "--no-config",
                               "--really-quiet",
                               "--vo=null",
                               "--ao=null",
                               "--ao-null-untimed=yes",
                               QStringLiteral("--af=") + QString::fromLatin1(kChain),
                               audio};
    // This same program, in its playing role.
    const QStringList ours{QStringLiteral("/proc/self/exe"), QString::fromLatin1(kPlayArgument), audio};

    std::printf("60 s of stereo AAC, ten equalizer stages, null audio output, untimed; %d runs each\n", kRuns);
    std::vector<double> mpvCpu, oursCpu;
    for (int run = 0; run < kRuns; ++run) {
        const ChildRun plain = runChild(baseline);
        const ChildRun velmora = runChild(ours);
        mpvCpu.push_back(plain.cpuSeconds);
        oursCpu.push_back(velmora.cpuSeconds);
        std::printf("run %d: mpv %.3f s cpu (%.3f s wall), velmora %.3f s cpu (%.3f s wall)\n", run + 1,
                    plain.cpuSeconds, plain.wallSeconds, velmora.cpuSeconds, velmora.wallSeconds);
    }
    const double mpvLeast = least(mpvCpu);
    const double oursLeast = least(oursCpu);
    std::printf("least cpu: mpv %.3f s, velmora %.3f s\n", mpvLeast, oursLeast);
    std::printf("ratio: %.2f\n", oursLeast / mpvLeast);
    return 0;
}
