// The picture path against the real engine: mpv renders a generated clip, the
// views show it in a real window. The display tests run in a virtual X server
// (video_view_test.sh), where Mesa's software OpenGL stands in for a GPU; the
// "WithoutPicture" tests run on the offscreen platform, which has no OpenGL.
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <vector>

#include "playback/media_player_factory.h"
#include "playback/mpv_media_player.h"
#include "video/video_frame_exchange.h"
#include "video/video_output.h"
#include "video/video_view.h"
#include "fakes/fake_media_player.h"
#include "support/event_loop.h"

namespace {

using namespace std::chrono_literals;
using velmora::MpvMediaPlayer;
using velmora::MpvPlayerSettings;
using velmora::VideoOutput;
using velmora::VideoView;
using velmora::testing::spinFor;
using velmora::testing::spinUntil;

// The application does this before its QGuiApplication exists; the shared test
// main makes its own, so it has to happen while the program loads.
[[maybe_unused]] const bool graphicsPrepared = [] {
    VideoOutput::prepareGraphics();
    return true;
}();

// 320 × 240: the top half red, the bottom half blue, so that both the bars and
// the picture's orientation show in a few pixels.
QString gClip;
QString gTurnedClip; // the same, marked to be shown a quarter turn, as phones record upright video
QString gTone;
QString gSubtitledClip; // plain red, 640 × 360, with a line of subtitles throughout
QTemporaryDir* gMediaDir = nullptr;

void generate(const QStringList& arguments) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    ASSERT_FALSE(ffmpeg.isEmpty()) << "ffmpeg is needed to make the test media";
    QProcess process;
    process.start(ffmpeg, QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments);
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

QCoro::Task<> runCommand(QCoro::Task<> command, bool* finished, QString* failure) {
    try {
        co_await std::move(command);
    } catch (const std::exception& error) {
        *failure = QString::fromUtf8(error.what());
    }
    *finished = true;
}

// QCoro's waitFor never returns when the task throws; this waits on the event
// loop within a limit and turns a failure into the test's message.
::testing::AssertionResult completes(QCoro::Task<> command) {
    bool finished = false;
    QString failure;
    runCommand(std::move(command), &finished, &failure);
    if (!spinUntil([&] { return finished; }, 15s)) return ::testing::AssertionFailure() << "still running after 15 s";
    if (!failure.isEmpty()) return ::testing::AssertionFailure() << failure.toStdString();
    return ::testing::AssertionSuccess();
}

enum class Shade { black, red, blue, other };

Shade shadeAt(const QImage& image, QPoint point) {
    const QColor c = image.pixelColor(point);
    if (c.red() < 24 && c.green() < 24 && c.blue() < 24) return Shade::black;
    if (c.red() > 200 && c.green() < 60 && c.blue() < 60) return Shade::red;
    if (c.blue() > 200 && c.red() < 60 && c.green() < 60) return Shade::blue;
    return Shade::other;
}

const char* name(Shade shade) {
    switch (shade) {
        case Shade::black:
            return "black";
        case Shade::red:
            return "red";
        case Shade::blue:
            return "blue";
        case Shade::other:
            return "other";
    }
    return "";
}

struct Sample {
    QPoint point; // in the view's coordinates
    Shade expected;
};

class VideoViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        velmora::initialiseMediaEngine();
        gMediaDir = new QTemporaryDir;
        gClip = gMediaDir->filePath(QStringLiteral("halves.mp4"));
        gTurnedClip = gMediaDir->filePath(QStringLiteral("turned.mp4"));
        gTone = gMediaDir->filePath(QStringLiteral("tone.wav"));
        generate({"-f", "lavfi", "-i",
                  "color=c=red:s=320x240:r=25:d=10,drawbox=x=0:y=120:w=320:h=120:color=blue:t=fill", "-pix_fmt",
                  "yuv420p", gClip});
        generate({"-i", gClip, "-c", "copy", "-metadata:s:v:0", "rotate=90", gTurnedClip});
        generate({"-f", "lavfi", "-i", "sine=frequency=440:duration=3", gTone});
        const QString subtitles = gMediaDir->filePath(QStringLiteral("line.srt"));
        QFile srt(subtitles);
        ASSERT_TRUE(srt.open(QIODevice::WriteOnly));
        srt.write("1\n00:00:00,000 --> 00:00:10,000\nMMMMMMMM\n");
        srt.close();
        gSubtitledClip = gMediaDir->filePath(QStringLiteral("subtitled.mp4"));
        generate({"-f", "lavfi", "-i", "color=c=red:s=640x360:r=25:d=10", "-i", subtitles, "-pix_fmt", "yuv420p",
                  "-c:s", "mov_text", gSubtitledClip});
    }

    static void TearDownTestSuite() {
        delete gMediaDir;
        gMediaDir = nullptr;
    }

    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run through video_view_test.sh";
        player = std::make_unique<MpvMediaPlayer>(MpvPlayerSettings{.audioOutput = QStringLiteral("null")});
        output = std::make_unique<VideoOutput>(player.get());
        // The renderer starts once the engine has started in the background.
        ASSERT_TRUE(spinUntil([&] { return output->isRendering(); }));
    }

    void TearDown() override {
        window.reset();
        output.reset();
        player.reset();
    }

    VideoView* addView(QRect geometry, VideoView::FillMode fill = VideoView::PreserveAspectFit) {
        if (!window) {
            window = std::make_unique<QQuickWindow>();
            window->setColor(Qt::darkGreen); // anything the views leave uncovered would show
            window->resize(1000, 420);
        }
        auto* view = new VideoView(window->contentItem());
        view->setPosition(geometry.topLeft());
        view->setSize(geometry.size());
        view->setFillMode(fill);
        view->setVideoOutput(output.get());
        return view;
    }

    void showWindow() {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Grabs the window until every sample shows its shade; on a timeout the
    // failures name what the last frame showed instead.
    void expectShades(VideoView* view, const std::vector<Sample>& samples) {
        const auto offset = view->position().toPoint();
        QImage frame;
        auto allMatch = [&] {
            frame = window->grabWindow();
            for (const Sample& sample : samples) {
                if (shadeAt(frame, offset + sample.point) != sample.expected) return false;
            }
            return true;
        };
        if (spinUntil(allMatch, 10s)) return;
        for (const Sample& sample : samples) {
            const QPoint at = offset + sample.point;
            EXPECT_EQ(shadeAt(frame, at), sample.expected)
                << "at " << at.x() << "," << at.y() << ": " << name(shadeAt(frame, at)) << " "
                << frame.pixelColor(at).name().toStdString() << ", expected " << name(sample.expected);
        }
    }

    std::unique_ptr<MpvMediaPlayer> player;
    std::unique_ptr<VideoOutput> output;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(VideoViewTest, ViewsOfEveryShapeShowTheSamePictureFittedOnBlack) {
    // A 4:3 picture in a wide, a tall and a same-shaped view, and one that fills by cropping.
    VideoView* wide = addView({0, 0, 400, 150});
    VideoView* tall = addView({410, 0, 150, 400});
    VideoView* same = addView({570, 0, 200, 150});
    VideoView* cropped = addView({780, 0, 150, 400}, VideoView::PreserveAspectCrop);
    showWindow();
    ASSERT_TRUE(completes(player->open(gClip)));

    // Wide: the picture is 200 wide in the middle, bars of 100 on each side.
    expectShades(wide, {{{20, 75}, Shade::black},
                        {{380, 75}, Shade::black},
                        {{200, 20}, Shade::red},
                        {{200, 130}, Shade::blue},
                        {{105, 20}, Shade::red},
                        {{295, 130}, Shade::blue}});
    // Tall: 150 × 112.5 from y 143.75; bars above and below.
    expectShades(
        tall, {{{75, 60}, Shade::black}, {{75, 340}, Shade::black}, {{75, 160}, Shade::red}, {{75, 240}, Shade::blue}});
    expectShades(same, {{{3, 3}, Shade::red}, {{196, 146}, Shade::blue}});
    expectShades(cropped, {{{3, 3}, Shade::red}, {{146, 396}, Shade::blue}});
}

TEST_F(VideoViewTest, ThePictureIsDrawnLargeEnoughForTheLargestViewAndNoLarger) {
    VideoView* first = addView({0, 0, 160, 120});
    VideoView* second = addView({200, 0, 80, 60});
    showWindow();
    ASSERT_TRUE(completes(player->open(gClip)));
    expectShades(first, {{{80, 20}, Shade::red}, {{80, 100}, Shade::blue}});

    auto drawnAt = [&](QSize expected) {
        return spinUntil([&] { return output->frames()->latestSize() == expected; }, 5s);
    };
    EXPECT_TRUE(drawnAt({160, 120})) << "the larger of two views";
    first->setVisible(false);
    EXPECT_TRUE(drawnAt({80, 60})) << "a hidden view does not count";
    second->setSize({640, 480});
    EXPECT_TRUE(drawnAt({320, 240})) << "never larger than the picture itself";
}

TEST_F(VideoViewTest, AFileOpenedBeforeAnyViewExistsShowsItsPictureOnceOneAppears) {
    ASSERT_TRUE(completes(player->open(gClip)));
    spinFor(500ms);
    ASSERT_TRUE(player->isPlaying());

    VideoView* view = addView({0, 0, 320, 240});
    showWindow();
    expectShades(view, {{{160, 60}, Shade::red}, {{160, 180}, Shade::blue}});
}

TEST_F(VideoViewTest, AQuarterTurnedClipIsShownUprightWithItsOwnShape) {
    VideoView* view = addView({0, 0, 400, 400});
    showWindow();
    ASSERT_TRUE(completes(player->open(gTurnedClip)));

    // Now 240 × 320, fitted to 300 × 400: bars only at the sides; the red top is
    // turned to the left, as ffmpeg's own decoding shows it too.
    expectShades(
        view,
        {{{20, 200}, Shade::black}, {{380, 200}, Shade::black}, {{120, 5}, Shade::red}, {{280, 395}, Shade::blue}});
}

TEST_F(VideoViewTest, MediaWithoutVideoLeavesTheViewBlack) {
    VideoView* view = addView({0, 0, 320, 240});
    showWindow();
    ASSERT_TRUE(completes(player->open(gClip)));
    expectShades(view, {{{160, 60}, Shade::red}});

    ASSERT_TRUE(completes(player->open(gTone)));
    expectShades(view, {{{160, 60}, Shade::black}, {{160, 180}, Shade::black}});
}

TEST_F(VideoViewTest, ReleasingThePlayerStopsThePictureWhileViewsStayOnScreen) {
    VideoView* view = addView({0, 0, 320, 240});
    showWindow();
    ASSERT_TRUE(completes(player->open(gClip)));
    expectShades(view, {{{160, 60}, Shade::red}});

    ASSERT_TRUE(completes(player->dispose()));
    EXPECT_FALSE(output->isRendering());
    expectShades(view, {{{160, 60}, Shade::black}, {{160, 180}, Shade::black}});
}

TEST_F(VideoViewTest, SubtitlesAreWhiteOnATranslucentBlackBoxCentredAboveTheBottomEdge) {
    addView({0, 0, 640, 360});
    showWindow();
    ASSERT_TRUE(completes(player->open(gSubtitledClip)));

    // The picture is half the height the style is measured at, so the text
    // sits about 12 pixels above the bottom edge, on red darkened to a third.
    const auto isWhite = [](QColor c) { return c.red() > 220 && c.green() > 220 && c.blue() > 220; };
    const auto isBox = [](QColor c) { return c.red() > 60 && c.red() < 110 && c.green() < 30 && c.blue() < 30; };
    const auto isRed = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    int textTop = 360, textBottom = -1, boxPixels = 0;
    QImage frame;
    const bool drawn = spinUntil(
        [&] {
            frame = window->grabWindow();
            textTop = 360;
            textBottom = -1;
            boxPixels = 0;
            for (int y = 200; y < 360; ++y) {
                for (int x = 100; x < 540; ++x) {
                    const QColor c = frame.pixelColor(x, y);
                    boxPixels += isBox(c);
                    if (isWhite(c)) {
                        textTop = std::min(textTop, y);
                        textBottom = std::max(textBottom, y);
                    }
                }
            }
            return textBottom >= 0 && boxPixels > 0;
        },
        10s);
    ASSERT_TRUE(drawn);
    // Capitals of 32 at 720 lines are about 11 pixels tall here; the box is a
    // solid area around them, not a few blended pixels at their edges.
    EXPECT_GE(textBottom - textTop + 1, 8);
    EXPECT_LE(textBottom - textTop + 1, 15);
    EXPECT_GT(boxPixels, 800);
    for (int y = 240; y < 360; ++y) {
        // Centred: the edges of the picture stay red beside the line.
        EXPECT_TRUE(isRed(frame.pixelColor(5, y))) << "left edge at " << y;
        EXPECT_TRUE(isRed(frame.pixelColor(634, y))) << "right edge at " << y;
    }
    for (int y = 352; y < 360; ++y) EXPECT_TRUE(isRed(frame.pixelColor(320, y))) << "bottom margin at " << y;
    for (int y = 0; y < 200; ++y) EXPECT_TRUE(isRed(frame.pixelColor(320, y))) << "above the line at " << y;
}

// Without OpenGL, or over a player that is not libmpv, there is simply no
// picture: nothing fails and nothing is logged.
class VideoOutputWithoutPicture : public ::testing::Test {
protected:
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg) messages.append(message);
    }
    void SetUp() override {
        messages.clear();
        previousHandler = qInstallMessageHandler(&handler);
    }
    void TearDown() override { qInstallMessageHandler(previousHandler); }

    static inline QStringList messages;
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(VideoOutputWithoutPicture, OverAFakePlayer) {
    velmora::testing::FakeMediaPlayer player;
    {
        VideoOutput output(&player);
        EXPECT_EQ(output.player(), &player);
        EXPECT_FALSE(output.isRendering());
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Where no picture can be shown the sound of a file with cover art still plays.
TEST_F(VideoOutputWithoutPicture, AudioWithCoverArtPlays) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    velmora::initialiseMediaEngine();
    QTemporaryDir folder;
    const QString song = folder.filePath(QStringLiteral("cover.mp3"));
    generate({"-f",
              "lavfi",
              "-i",
              "sine=frequency=440:duration=3",
              "-f",
              "lavfi",
              "-i",
              "color=c=red:s=64x64:d=1",
              "-map",
              "0:a",
              "-map",
              "1:v",
              "-frames:v",
              "1",
              "-c:a",
              "libmp3lame",
              "-c:v",
              "mjpeg",
              "-disposition:v",
              "attached_pic",
              song});
    MpvMediaPlayer player(MpvPlayerSettings{.audioOutput = QStringLiteral("null")});
    VideoOutput output(&player);
    ASSERT_TRUE(spinUntil([&] { return player.handle() != nullptr; }));
    ASSERT_FALSE(output.isRendering());

    EXPECT_TRUE(completes(player.open(song)));
    EXPECT_TRUE(spinUntil([&] { return player.isPlaying(); }));
}

TEST_F(VideoOutputWithoutPicture, OverTheRealPlayerOnAPlatformWithoutOpenGL) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    velmora::initialiseMediaEngine();
    MpvMediaPlayer player(MpvPlayerSettings{.audioOutput = QStringLiteral("null")});
    {
        VideoOutput output(&player);
        ASSERT_TRUE(spinUntil([&] { return player.handle() != nullptr; }));
        EXPECT_FALSE(output.isRendering());
        QQuickWindow window;
        auto* view = new VideoView(window.contentItem());
        view->setSize({320, 240});
        view->setVideoOutput(&output);
        window.resize(320, 240);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_FALSE(window.grabWindow().isNull());
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
