#include <QDir>
#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <QScreen>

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

const QString kTitle = QStringLiteral("Carta de Ajuste");

// A test pattern with sound in the user's music folder: bright bars that
// move, so a black or frozen picture shows.
void generateTestPattern() {
    const QDir music(qEnvironmentVariable("USERPROFILE") + QStringLiteral("/Music"));
    ASSERT_TRUE(music.mkpath(QStringLiteral(".")));
    generateMedia({"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=30:duration=40", "-f", "lavfi", "-i",
                   "sine=frequency=440:duration=40", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                   "-c:a", "aac", "-shortest", music.filePath("Velmora - " + kTitle + ".mp4")});
}

// A counter of the engine, read the way its own tools read it.
std::int64_t engineCount(AppController& controller, const char* property) {
    auto* player = qobject_cast<MpvMediaPlayer*>(controller.player());
    std::int64_t value = 0;
    if (player && player->handle()) mpv_get_property(player->handle(), property, MPV_FORMAT_INT64, &value);
    return value;
}

std::int64_t droppedFrames(AppController& controller) {
    return engineCount(controller, "frame-drop-count") + engineCount(controller, "decoder-frame-drop-count");
}

// The share of the item's area, as last drawn, that is clearly not black.
double litShare(QQuickWindow& window, QQuickItem* item) {
    if (!item) return 0;
    const QImage frame = window.grabWindow();
    const qreal scale = frame.width() / qreal(window.width());
    const QRect area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect();
    int lit = 0;
    int all = 0;
    for (int y = area.top() + 2; y < area.bottom() - 2; y += 4) {
        for (int x = area.left() + 2; x < area.right() - 2; x += 4) {
            const QColor colour = frame.pixelColor(int(x * scale), int(y * scale));
            ++all;
            if (std::max({colour.red(), colour.green(), colour.blue()}) > 48) ++lit;
        }
    }
    return all ? double(lit) / all : 0;
}

QQuickItem* byObjectName(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name && root->isVisible()) return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = byObjectName(child, name)) return found;
    }
    return nullptr;
}

// From a video file in the library to the picture in every place it can be shown.
TEST(VideoJourney, FromTheLibraryThroughEveryVideoView) {
    ASSERT_NO_FATAL_FAILURE(generateTestPattern());
    JourneyHarness& app = JourneyHarness::start();
    AppController& controller = app.controller();
    QQuickWindow& window = app.window();
    QQuickItem* root = window.contentItem();
    ASSERT_TRUE(app.waitForStartUp());
    EXPECT_EQ(QCoro::waitFor(controller.rescanAllDeviceFolders()), 1);
    const QRect windowedGeometry = window.geometry();

    // Played from the library, the picture shows in the stage beside the page.
    app.click(app.waitForControl(QStringLiteral("Mi Biblioteca")));
    app.click(app.waitForControl(kTitle), {0.3, 0.5});
    ASSERT_TRUE(app.waitUntil([&] { return controller.isPlaying() && controller.positionMs() > 1000; }));
    ASSERT_NE(app.waitForControl(QStringLiteral("Maximizar video (Ocultar lista)")), nullptr);
    QQuickItem* stage = byObjectName(root, QStringLiteral("videoStage"));
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->property("isSplitView").toBool());
    EXPECT_TRUE(app.waitUntil([&] { return litShare(window, byObjectName(stage, "videoBox")) > 0.6; }, 10s))
        << "the split stage shows the picture";
    app.screenshot(QStringLiteral("video_split_stage"));
    const std::int64_t droppedBefore = droppedFrames(controller);

    // Maximized: the video page, still the same media playing on.
    const qint64 beforeSwitch = controller.positionMs();
    app.click(app.control(QStringLiteral("Maximizar video (Ocultar lista)")));
    ASSERT_NE(app.waitForControl(QStringLiteral("Biblioteca al lado")), nullptr);
    stage = byObjectName(root, QStringLiteral("videoStage"));
    EXPECT_FALSE(stage->property("isSplitView").toBool());
    EXPECT_TRUE(app.waitUntil([&] { return litShare(window, byObjectName(stage, "videoBox")) > 0.6; }, 5s));
    app.screenshot(QStringLiteral("video_page"));

    // Full screen: the overlay with its controls, and the window itself.
    app.click(app.control(QStringLiteral("Pantalla Completa")));
    ASSERT_NE(app.waitForControl(QStringLiteral("Salir de Pantalla Completa (ESC)")), nullptr);
    EXPECT_EQ(controller.videoDisplayMode(), VideoDisplayMode::Fullscreen);
    EXPECT_TRUE(app.waitUntil([&] { return window.visibility() == QWindow::FullScreen; }, 5s));
    QQuickItem* overlay = byObjectName(root, QStringLiteral("fullscreenOverlay"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(app.waitUntil([&] { return litShare(window, byObjectName(overlay, "videoBox")) > 0.6; }, 5s));
    EXPECT_GT(controller.positionMs(), beforeSwitch) << "the media was not opened again";
    app.screenshot(QStringLiteral("video_fullscreen_overlay"));

    // Space pauses the engine; Arrow Right moves 5 s on from the whole second.
    app.pressKey(Qt::Key_Space);
    ASSERT_TRUE(app.waitUntil([&] { return !controller.player()->isPlaying() && !controller.isPlaying(); }));
    app.waitUntil([] { return false; }, 300ms);
    const qint64 pausedAt = controller.positionMs();
    app.pressKey(Qt::Key_Right);
    const qint64 target = (pausedAt / 1000 + 5) * 1000;
    EXPECT_TRUE(app.waitUntil([&] { return std::abs(controller.positionMs() - target) < 250; }, 5s))
        << "at " << controller.positionMs() << " ms, expected " << target;
    EXPECT_FALSE(controller.player()->isPlaying());

    // Escape: back to the stage, and the window as it was.
    app.pressKey(Qt::Key_Escape);
    ASSERT_TRUE(app.waitUntil([&] { return controller.videoDisplayMode() == VideoDisplayMode::Expanded; }, 5s));
    EXPECT_EQ(byObjectName(root, QStringLiteral("fullscreenOverlay")), nullptr);
    EXPECT_TRUE(app.waitUntil([&] { return window.visibility() != QWindow::FullScreen; }, 5s));
    EXPECT_TRUE(app.waitUntil([&] { return window.geometry() == windowedGeometry; }, 5s))
        << "the window keeps its size and place";

    // Beside the library again, then the floating box over the library page.
    app.click(app.waitForControl(QStringLiteral("Biblioteca al lado")));
    ASSERT_NE(app.waitForControl(QStringLiteral("Maximizar video (Ocultar lista)")), nullptr);
    app.click(app.control(QStringLiteral("Previsualizar en miniatura (PiP)")));
    ASSERT_NE(app.waitForControl(QStringLiteral("Agrandar (Ventana Principal)")), nullptr);
    QQuickItem* box = byObjectName(root, QStringLiteral("floatingPreview"));
    ASSERT_NE(box, nullptr);
    EXPECT_DOUBLE_EQ(box->width(), 340);
    EXPECT_DOUBLE_EQ(box->height(), 233.25);
    EXPECT_NE(byObjectName(root, QStringLiteral("libraryPage")), nullptr);
    EXPECT_EQ(byObjectName(root, QStringLiteral("videoStage")), nullptr);
    EXPECT_TRUE(app.waitUntil([&] { return litShare(window, byObjectName(box, "videoBox")) > 0.6; }, 5s))
        << "the floating box shows the picture";
    app.screenshot(QStringLiteral("video_floating_box"));

    // The pointer over the box brings its play button, which plays on.
    app.click(box, {0.5, 0.8});
    app.click(app.waitForControl(QStringLiteral("Reproducir"), box));
    ASSERT_TRUE(app.waitUntil([&] { return controller.player()->isPlaying(); }));
    ASSERT_NE(app.waitForControl(QStringLiteral("Pausar"), box), nullptr);
    app.screenshot(QStringLiteral("video_floating_box_hovered"));

    // Four switches between views cost the engine hardly a frame.
    EXPECT_LE(droppedFrames(controller) - droppedBefore, 5);
}

} // namespace
} // namespace velmora::testing
