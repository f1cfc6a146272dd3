// A fast drag of the console's BAJOS fader on the real program: 200 movements
// in 2 s while a generated tone plays through libmpv. Each movement applies
// the chain and saves the settings; the window's thread must never stall
// longer than a 60 Hz frame, and at the end the preference file and the
// engine must hold the last value. The baseline is the longest stall of the
// same window over 2 s with the console shown and nothing dragged.
// Run under a virtual X server: xvfb-run -a build/bench/bench_console_drag
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

#include "controller/app_controller.h"
#include "journey/engine_readback.h"
#include "journey/journey_harness.h"
#include "sound/sound_settings_store.h"
#include "stall_probe.h"

namespace {

using namespace velmora;
using namespace std::chrono_literals;

constexpr int kMovements = 200;
constexpr auto kDragSpan = 2000ms;
constexpr double kFrameMs = 16.0;

// The longest stall of the window's thread while `work` runs.
StallProbe::Stall measureStall(const std::function<void()>& work) {
    StallProbe probe;
    probe.start();
    work();
    return probe.stop();
}

void fail(const char* what) {
    std::fprintf(stderr, "bench_console_drag: %s\n", what);
    std::exit(1);
}

} // namespace

int main(int, char**) {
    QTemporaryDir run(QDir::current().filePath(QStringLiteral("bench_console_drag-XXXXXX")));
    testing::JourneyHarness::useFoldersOf(QDir(run.path()));

    const QString tone = run.filePath(QStringLiteral("tono.mp3"));
    if (QProcess::execute(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                          {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                           "sine=frequency=220:duration=60", "-c:a", "libmp3lame", tone}) != 0)
        fail("ffmpeg could not make the tone");

    auto& app = testing::JourneyHarness::start();
    AppController& controller = app.controller();
    if (!app.waitForStartUp()) fail("the program never finished starting");
    const Track track(TrackFields{.id = QStringLiteral("device_tono"),
                                  .title = QStringLiteral("Tono"),
                                  .source = TrackSource::Device,
                                  .localFilePath = tone});
    QCoro::waitFor(controller.playTrack(track, {track}));
    controller.setVideoMode(VideoDisplayMode::Preview);

    app.click(app.control(QStringLiteral("Consola Ecualizador")));
    QQuickItem* scroller = nullptr;
    app.waitUntil([&] {
        scroller = app.window().contentItem()->findChild<QQuickItem*>(QStringLiteral("consoleScroller"));
        return scroller != nullptr;
    });
    if (!scroller || !app.scrollUntilShown(QStringLiteral("BAJOS"), scroller)) fail("the BAJOS fader never showed");
    QQuickItem* fader = app.control(QStringLiteral("BAJOS"));

    const StallProbe::Stall idleStall = measureStall([] { QTest::qWait(int(kDragSpan.count())); });

    int notifications = 0;
    const int listener = controller.addListener([&] { ++notifications; });
    const auto at = [&](double fraction) {
        return fader->mapToScene(QPointF(fader->width() / 2, fader->height() * fraction)).toPoint();
    };
    // Up and down the fader, a movement every 10 ms.
    const auto position = [](int movement) {
        const double phase = double(movement % 100) / 100;
        return 0.15 + 0.7 * (phase < 0.5 ? phase * 2 : 2 - phase * 2);
    };
    const StallProbe::Stall dragStall = measureStall([&] {
        QElapsedTimer clock;
        clock.start();
        QTest::mousePress(&app.window(), Qt::LeftButton, Qt::NoModifier, at(position(0)));
        for (int movement = 1; movement <= kMovements; ++movement) {
            QTest::mouseMove(&app.window(), at(position(movement)));
            const qint64 due = kDragSpan.count() * movement / kMovements;
            QTest::qWait(int(std::max<qint64>(0, due - clock.elapsed())));
        }
        QTest::mouseRelease(&app.window(), Qt::LeftButton, Qt::NoModifier, at(position(kMovements)));
    });

    QElapsedTimer settling;
    settling.start();
    const QString store = SoundSettingsStore::defaultFilePath();
    const bool settled = app.waitUntil(
        [&] {
            const QSettings stored(store, QSettings::IniFormat);
            const double last = controller.bassGain();
            const std::optional<double> stage = testing::stageGain(testing::engineFilterChain(controller), 80);
            return stored.value(QStringLiteral("velmora_eq_bass")).toDouble() == last && stage &&
                   std::abs(*stage - std::clamp(controller.effectiveBass(), -15.0, 18.0)) < 1e-9;
        },
        5s);
    const double settleMs = double(settling.elapsed());
    controller.removeListener(listener);

    std::printf("movements: %d in %lld ms; notifications: %d\n", kMovements, qint64(kDragSpan.count()), notifications);
    // Busy time well below the stall means the thread waited: for the render
    // thread to take the next frame, or for a processor.
    std::printf("longest UI-thread stall while dragging: %.1f ms, %.1f ms of it busy (target %.0f ms)\n",
                dragStall.longestMs, dragStall.busyMs, kFrameMs);
    std::printf("longest UI-thread stall with the console idle: %.1f ms, %.1f ms of it busy\n", idleStall.longestMs,
                idleStall.busyMs);
    std::printf("store and engine at the last value (%.2f dB): %s, %.0f ms after the release\n", controller.bassGain(),
                settled ? "yes" : "NO", settleMs);
    std::printf("ratio: %.2f\n", dragStall.longestMs / idleStall.longestMs);
    return settled ? 0 : 1;
}
