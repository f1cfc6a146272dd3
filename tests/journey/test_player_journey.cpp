#include <QDir>
#include <QQuickItem>

#include <gtest/gtest.h>
#include <mpv/client.h>

#include <qcoro/qcorotask.h>

#include "controller/app_controller.h"
#include "journey_harness.h"
#include "playback/mpv_media_player.h"
#include "support/generated_media.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;

// Three minute-long songs in the user's music folder, made for this run.
void generateMusicFolder() {
    const QDir music(qEnvironmentVariable("USERPROFILE") + QStringLiteral("/Music"));
    ASSERT_TRUE(music.mkpath(QStringLiteral(".")));
    int frequency = 330;
    for (const char* name : {"Rio - Primera Luz.mp3", "Rio - Segunda Ola.mp3", "Rio - Tercer Viento.mp3"}) {
        generateMedia({"-f", "lavfi", "-i", QStringLiteral("sine=frequency=%1:duration=60").arg(frequency += 110),
                       "-c:a", "libmp3lame", "-b:a", "128k", music.filePath(QString::fromUtf8(name))});
    }
}

// The engine's own volume property, as libmpv holds it.
double engineVolume(AppController& controller) {
    double volume = -1;
    mpv_get_property(static_cast<MpvMediaPlayer*>(controller.player())->handle(), "volume", MPV_FORMAT_DOUBLE, &volume);
    return volume;
}

QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

// From a played folder to the bar, the queue, the full player, the sleep timer and the volume.
TEST(PlayerJourney, TheBarTheQueueAndTheFullPlayerControlWhatPlays) {
    ASSERT_NO_FATAL_FAILURE(generateMusicFolder());
    JourneyHarness& app = JourneyHarness::start();
    AppController& controller = app.controller();
    ASSERT_TRUE(app.waitForStartUp());
    EXPECT_EQ(QCoro::waitFor(controller.rescanAllDeviceFolders()), 3);

    // Nothing is current: there is no bar.
    EXPECT_EQ(app.item(QStringLiteral("miniPlayerBar")), nullptr);

    // The first song of the library plays; the bar shows it and its time runs.
    app.click(app.waitForControl(QStringLiteral("Mi Biblioteca")));
    ASSERT_EQ(controller.libraryTracks().size(), 3);
    const QString first = controller.libraryTracks().at(0).title();
    app.click(app.waitForControl(first), {0.3, 0.5});
    ASSERT_TRUE(app.waitUntil([&] { return controller.isPlaying() && controller.queue().size() == 3; }));
    ASSERT_EQ(controller.currentIndex(), 0);
    QQuickItem* bar = app.item(QStringLiteral("miniPlayerBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(app.text(first, bar), nullptr);
    QQuickItem* timeText = app.item(QStringLiteral("timeText"), bar);
    ASSERT_TRUE(app.waitUntil([&] { return textOf(timeText) == QStringLiteral("00:01"); }, 5s)) << textOf(timeText).toStdString();
    EXPECT_EQ(textOf(app.item(QStringLiteral("totalText"), bar)), QStringLiteral("01:00"));
    app.screenshot(QStringLiteral("wide_mini_player"));

    // "Siguiente" moves to the second song.
    const QString second = controller.queue().at(1).title();
    const QString third = controller.queue().at(2).title();
    app.click(app.control(QStringLiteral("Siguiente"), bar));
    ASSERT_TRUE(app.waitUntil([&] { return controller.currentIndex() == 1 && controller.isPlaying(); }));
    ASSERT_TRUE(app.waitUntil([&] { return app.text(second, bar) != nullptr; }, 5s));

    // Once the engine has told the second song's length, as the bar shows,
    // dragging the slider to its middle seeks the engine there.
    ASSERT_TRUE(app.waitUntil([&] { return textOf(app.item(QStringLiteral("totalText"), bar)) == QStringLiteral("01:00"); }, 5s));
    QQuickItem* slider = app.item(QStringLiteral("positionSlider"), bar);
    app.drag(slider, {0.05, 0.5}, {0.5, 0.5});
    ASSERT_TRUE(app.waitUntil([&] { return std::abs(controller.positionMs() - 30'000) < 2'500; }, 5s))
        << controller.positionMs();
    EXPECT_TRUE(textOf(timeText).startsWith(QStringLiteral("00:3"))) << textOf(timeText).toStdString();

    // A tap on the bar beside the artwork opens the full player; its queue chip
    // opens the queue over it, where the third entry goes.
    app.click(bar, {0.005, 0.5});
    ASSERT_TRUE(app.waitUntil([&] { return app.item(QStringLiteral("nowPlayingContent")) != nullptr; }, 5s));
    QQuickItem* player = app.item(QStringLiteral("nowPlayingContent"));
    ASSERT_TRUE(app.waitUntil([&] { return app.text(second, player) != nullptr; }, 5s));
    app.click(app.waitForControl(QStringLiteral("Cola (3)"), player));
    ASSERT_TRUE(app.waitUntil([&] { return app.item(QStringLiteral("queueList")) != nullptr; }, 5s));
    QQuickItem* queue = app.item(QStringLiteral("queueList"));
    QQuickItem* thirdRow = app.waitForControl(third, queue);
    ASSERT_NE(thirdRow, nullptr);
    EXPECT_NE(app.text(QStringLiteral("#3"), thirdRow), nullptr);
    EXPECT_NE(app.text(QStringLiteral("En vivo"), app.control(second, queue)), nullptr);
    app.screenshot(QStringLiteral("queue_sheet"));
    app.click(app.control(QStringLiteral("Quitar de la cola"), thirdRow));
    ASSERT_TRUE(app.waitUntil([&] { return controller.queue().size() == 2; }, 5s));
    EXPECT_EQ(controller.queue().at(1).title(), second);
    EXPECT_EQ(controller.currentIndex(), 1);
    ASSERT_TRUE(app.waitUntil([&] { return app.control(third, queue) == nullptr; }, 5s));
    EXPECT_NE(app.text(QStringLiteral("Cola de Reproducción (2)")), nullptr);
    app.pressKey(Qt::Key_Escape);
    ASSERT_TRUE(app.waitUntil([&] { return app.item(QStringLiteral("queueList")) == nullptr; }, 5s));

    // Back in the full player: the chip counts two, and the sleep timer is set
    // to 15 minutes and counts down.
    ASSERT_NE(app.waitForControl(QStringLiteral("Cola (2)"), player), nullptr);
    app.click(app.waitForControl(QStringLiteral("Sleep Timer"), player));
    app.click(app.waitForControl(QStringLiteral("15 minutos")));
    ASSERT_TRUE(app.waitUntil([&] { return app.control(QStringLiteral("15 minutos")) == nullptr; }, 5s));
    QQuickItem* sleepChip = app.item(QStringLiteral("sleepChip"), player);
    EXPECT_TRUE(textOf(sleepChip).startsWith(QStringLiteral("Sleep 1"))) << textOf(sleepChip).toStdString();
    ASSERT_TRUE(app.waitUntil([&] { return textOf(sleepChip) == QStringLiteral("Sleep 14:58"); }, 5s))
        << textOf(sleepChip).toStdString();
    EXPECT_TRUE(controller.sleepTimerRemaining().has_value());
    app.screenshot(QStringLiteral("now_playing_sheet"));
    app.click(app.control(QStringLiteral("Minimizar reproductor"), player));
    ASSERT_TRUE(app.waitUntil([&] { return app.item(QStringLiteral("nowPlayingContent")) == nullptr; }, 5s));

    // The bar's volume tools: each step reaches the engine as volume × 100 ×
    // the preamp of the first start (1.25), and muting sends 0.
    const auto engineVolumeBecomes = [&](double expected) {
        return app.waitUntil([&] { return std::abs(engineVolume(controller) - expected) < 0.01; }, 5s);
    };
    app.click(app.control(QStringLiteral("Subir volumen (+5%)"), bar));
    EXPECT_TRUE(engineVolumeBecomes(112.5)) << engineVolume(controller);
    app.click(app.control(QStringLiteral("Bajar volumen (-5%)"), bar));
    app.click(app.control(QStringLiteral("Bajar volumen (-5%)"), bar));
    EXPECT_TRUE(engineVolumeBecomes(100)) << engineVolume(controller);
    EXPECT_NE(app.text(QStringLiteral("80%"), bar), nullptr);
    app.click(app.control(QStringLiteral("Silenciar volumen"), bar));
    EXPECT_TRUE(engineVolumeBecomes(0)) << engineVolume(controller);
    EXPECT_NE(app.text(QStringLiteral("0%"), bar), nullptr);
    app.click(app.control(QStringLiteral("Silenciado (Click para activar sonido)"), bar));
    EXPECT_TRUE(engineVolumeBecomes(100)) << engineVolume(controller);
    // "+" while muted starts again from nothing: 5 %.
    app.click(app.control(QStringLiteral("Silenciar volumen"), bar));
    EXPECT_TRUE(engineVolumeBecomes(0)) << engineVolume(controller);
    app.click(app.control(QStringLiteral("Subir volumen (+5%)"), bar));
    EXPECT_TRUE(engineVolumeBecomes(6.25)) << engineVolume(controller);
    EXPECT_FALSE(controller.isMuted());
    EXPECT_TRUE(controller.isPlaying());
}

} // namespace
} // namespace velmora::testing
