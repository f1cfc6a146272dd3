/*
 * Plays a generated song by mouse, closes the program in the middle of it and starts it again, to
 * check that the song, its position, the queue, the shuffle mode and the volume come back. The two
 * tests are two halves of one journey and run in two processes. The first starts its own
 * executable again with a filter for the second, and an environment variable tells both which half
 * they are in. The child inherits the journey's folder, gets the expected queue through the
 * environment, and reports back by exit code and output.
 */
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>
#include <mpv/client.h>

#include <qcoro/qcorotask.h>

#include "controller/app_controller.h"
#include "engine_readback.h"
#include "journey_harness.h"
#include "library/database/database_service.h"
#include "playback/mpv_media_player.h"
#include "support/generated_media.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;

// Set in the program that the journey starts again on the same folders, with
// the queue the first run left ("<id>,<id>,…").
constexpr const char* kRestartedRun = "VELMORA_JOURNEY_RESTARTED";
constexpr const char* kQueueLeft = "VELMORA_JOURNEY_QUEUE";

// With the variable unset the path is empty, which QDir takes as the current directory.
QDir journeyHome() { return QDir(qEnvironmentVariable("VELMORA_JOURNEY_HOME")); }

// An album of six tagged songs of a minute and a half each.
QString generatedAlbum() {
    const QDir album(journeyHome().filePath(QStringLiteral("Seis Caminos")));
    album.mkpath(QStringLiteral("."));
    for (int track = 1; track <= 6; ++track) {
        // The tones run from 275 Hz (220 + 55 × 1) to 550 Hz. The files are named 1.mp3 to 6.mp3,
        // so the "Canción 4" that both tests look for comes from the title tag.
        generateMedia({"-f", "lavfi", "-i", QStringLiteral("sine=frequency=%1:duration=90").arg(220 + 55 * track),
                       "-c:a", "libmp3lame", "-b:a", "64k", "-metadata", QStringLiteral("title=Canción %1").arg(track),
                       "-metadata", "artist=Banda Norte", "-metadata", "album=Seis Caminos", "-metadata",
                       QStringLiteral("track=%1").arg(track), album.filePath(QStringLiteral("%1.mp3").arg(track))});
    }
    return album.path();
}

QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

// Where a press lands on a slider for this value: Qt's slider puts the value's
// place at the centre of its handle along the track the handle leaves.
QPointF sliderPoint(QQuickItem* slider, double value) {
    // The result is a fraction of the item's size, as click and drag take it. With a range of 0 to
    // 90, an available width of 920, a handle of 20 and a left padding of 10, the value 40 lies at
    // 10 + 10 + 900 × 40 / 90 = 420 pixels. The range must not be empty, as its length is the
    // divisor.
    const double from = slider->property("from").toDouble();
    const double to = slider->property("to").toDouble();
    const auto* handle = slider->property("handle").value<QQuickItem*>();
    const double handleWidth = handle ? handle->width() : 0.0;
    const double travel = slider->property("availableWidth").toDouble() - handleWidth;
    const double x = slider->property("leftPadding").toDouble() + handleWidth / 2 + travel * (value - from) / (to - from);
    return {x / slider->width(), 0.5};
}

// The ids keep the queue's order, so comparing two of these strings compares the order too.
QString queueIds(const AppController& controller) {
    QStringList ids;
    for (const Track& track : controller.queue()) ids << track.id();
    return ids.join(QLatin1Char(','));
}

double enginePosition(AppController& controller) {
    // Stays at -1 when the engine has no position to give, which fails the waits for a later one.
    double seconds = -1;
    mpv_get_property(static_cast<MpvMediaPlayer*>(controller.player())->handle(), "time-pos", MPV_FORMAT_DOUBLE,
                     &seconds);
    return seconds;
}

// A song of an album played, moved about in and left by closing the window...
TEST(SessionJourney, TheWindowClosesOnASongHalfWayThrough) {
    if (qEnvironmentVariableIsSet(kRestartedRun)) GTEST_SKIP() << "this is the restarted program";
    const QString album = generatedAlbum();
    JourneyHarness& app = JourneyHarness::start();
    AppController& controller = app.controller();
    ASSERT_TRUE(app.waitForStartUp());
    // The album has to be a watched folder before the rescan, which is expected to find its six
    // songs.
    QCoro::waitFor(DatabaseService::instance().addWatchedFolder(album));
    EXPECT_EQ(QCoro::waitFor(controller.rescanAllDeviceFolders()), 6);

    app.click(app.waitForControl(QStringLiteral("Mi Biblioteca")));
    app.click(app.waitForControl(QStringLiteral("Canción 4")), {0.3, 0.5});
    ASSERT_TRUE(app.waitUntil([&] { return controller.isPlaying() && controller.queue().size() == 6; }, 10s));
    QQuickItem* bar = app.item(QStringLiteral("miniPlayerBar"));
    ASSERT_NE(bar, nullptr);
    // The length must be known before the drag below, because sliderPoint reads the slider's range
    // to place 5 and 40 seconds.
    ASSERT_TRUE(app.waitUntil([&] { return textOf(app.item(QStringLiteral("totalText"), bar)) == "01:30"; }, 5s));

    app.click(app.control(QStringLiteral("Aleatorio"), bar));
    ASSERT_TRUE(app.waitUntil([&] { return controller.shuffleEnabled(); }));
    QQuickItem* volume = app.control(QStringLiteral("Volumen"), bar);
    ASSERT_NE(volume, nullptr);
    app.drag(volume, sliderPoint(volume, 0.85), sliderPoint(volume, 0.6));
    ASSERT_TRUE(app.waitUntil([&] { return std::abs(controller.volume() - 0.6) < 1e-9; })) << controller.volume();
    QQuickItem* slider = app.item(QStringLiteral("positionSlider"), bar);
    app.drag(slider, sliderPoint(slider, 5), sliderPoint(slider, 40));
    // The song plays on after the drag, so the window is narrow: the restarted program must show
    // 00:40, which a position of 41 seconds would not give.
    ASSERT_TRUE(app.waitUntil([&] { return controller.positionMs() >= 40'000 && controller.positionMs() < 40'600; }, 5s))
        << controller.positionMs();
    EXPECT_EQ(textOf(app.item(QStringLiteral("timeText"), bar)), QStringLiteral("00:40"));
    app.screenshot(QStringLiteral("session_before_closing"));

    // Closing the window ends the program's event loop; then, as the program
    // does, the controller ends and the library file is closed.
    const QString queue = queueIds(controller);
    app.window().close();
    controller.dispose();
    DatabaseService::instance().close();

    QProcess restarted;
    // This replaces the child's whole environment, so it starts from a copy of the current one to
    // keep the journey's folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kRestartedRun), QStringLiteral("1"));
    environment.insert(QString::fromLatin1(kQueueLeft), queue);
    restarted.setProcessEnvironment(environment);
    restarted.setProcessChannelMode(QProcess::MergedChannels);
    // The filter repeats the second test's name and has to change with it.
    restarted.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SessionJourney.TheNextStartShowsItPausedWhereItWas")});
    ASSERT_TRUE(restarted.waitForFinished(180'000));
    const QString output = QString::fromUtf8(restarted.readAll());
    EXPECT_EQ(restarted.exitCode(), 0) << output.toStdString();
    // The exit code is also 0 when the test is skipped or the filter matches nothing; this line
    // proves that it ran.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// ...is in the bar at the next start, paused where it was, at the same volume;
// "Reproducir" goes on from there.
TEST(SessionJourney, TheNextStartShowsItPausedWhereItWas) {
    if (!qEnvironmentVariableIsSet(kRestartedRun)) GTEST_SKIP() << "runs as the restarted program of the journey above";
    JourneyHarness& app = JourneyHarness::start();
    AppController& controller = app.controller();
    ASSERT_TRUE(app.waitForStartUp());

    QQuickItem* bar = nullptr;
    ASSERT_TRUE(app.waitUntil([&] { return (bar = app.item(QStringLiteral("miniPlayerBar"))) != nullptr; }, 5s));
    EXPECT_NE(app.text(QStringLiteral("Canción 4"), bar), nullptr);
    EXPECT_EQ(textOf(app.item(QStringLiteral("timeText"), bar)), QStringLiteral("00:40"));
    EXPECT_EQ(textOf(app.item(QStringLiteral("totalText"), bar)), QStringLiteral("01:30"));
    EXPECT_NE(app.text(QStringLiteral("60%"), bar), nullptr);
    EXPECT_EQ(queueIds(controller), qEnvironmentVariable(kQueueLeft));
    EXPECT_TRUE(controller.shuffleEnabled());
    EXPECT_FALSE(controller.isPlaying());
    QQuickItem* play = app.waitForControl(QStringLiteral("Reproducir"), bar);
    app.screenshot(QStringLiteral("session_restored_paused"));

    app.click(play);
    // Asks the engine itself, since the bar can show 00:40 before anything is loaded. Played from
    // the start, the song could not pass 40.2 seconds within the 10 second wait.
    ASSERT_TRUE(app.waitUntil([&] { return controller.isPlaying() && enginePosition(controller) > 40.2; }, 10s))
        << enginePosition(controller);
    EXPECT_LT(enginePosition(controller), 43.0) << "from where it was, not from the start";
    EXPECT_EQ(controller.currentTrack()->title(), QStringLiteral("Canción 4"));
    // 60 is the volume 0.6 × 100 with a preamp of 1; the 1.25 of a first start would give 75.
    ASSERT_TRUE(app.waitUntil([&] { return std::abs(engineVolume(controller) - 60.0) < 0.01; }, 5s))
        << "the fade ends at the restored volume, not at " << engineVolume(controller);
    ASSERT_NE(app.waitForControl(QStringLiteral("Pausar"), bar), nullptr);
    app.screenshot(QStringLiteral("session_resumed"));
}

} // namespace
} // namespace velmora::testing
