/*
 * Exercises how the controller changes the way a picture is shown and how it moves the current
 * track onto its video stream. Tracks are placed in the queue through ControllerTestAccess without
 * being loaded; the tests then call the controller and read what reached the player from
 * `player->commands` and `opened()`, and which streams were requested from `resolutions`. Those
 * logs accumulate, so loops that compare exact contents clear them for each case. Switches run
 * asynchronously: where one is expected the tests wait for its end, and where none is, they spin
 * for 50 ms so that a wrong one would have time to show.
 */
#include <gtest/gtest.h>

#include "support/controller_fixture.h"
#include "support/wait_for_outcome.h"

using namespace velmora;
using namespace velmora::testing;
using namespace std::chrono_literals;

namespace {

// Adds a listener to the fixture's controller, so a test can tell a real change from a call that
// did nothing.
class VideoModes : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        controller->addListener([this] { ++notifications; });
    }

    // Puts a track in the queue as current without loading it.
    void makeCurrent(const Track& track) { ControllerTestAccess::setQueue(*controller, {track}, 0); }

    // Grows by one with each listener call. Tests set it back to 0 where they need an exact count.
    int notifications = 0;
};

TEST_F(VideoModes, CycleAndFullscreenToggleFollowTheirTables) {
    using Mode = VideoDisplayMode;
    // Hidden is a way into the cycle but not part of it: Hidden, Preview, Expanded, Fullscreen,
    // then Preview again. The toggle leads to Fullscreen from everywhere else, and from Fullscreen
    // back to Expanded, whatever came before.
    const QList<std::tuple<Mode, Mode, Mode>> cases{
        // from, after cycleVideoMode, after toggleFullscreen
        {Mode::Hidden, Mode::Preview, Mode::Fullscreen},
        {Mode::Preview, Mode::Expanded, Mode::Fullscreen},
        {Mode::Expanded, Mode::Fullscreen, Mode::Fullscreen},
        {Mode::Fullscreen, Mode::Preview, Mode::Expanded},
    };
    makeCurrent(youtubeResult("abc"));
    for (const auto& [from, cycled, toggled] : cases) {
        SCOPED_TRACE(enumText(from).toStdString());
        ControllerTestAccess::setVideoDisplayMode(*controller, from);
        notifications = 0;
        controller->cycleVideoMode();
        EXPECT_EQ(controller->videoDisplayMode(), cycled);
        // cycleVideoMode has moved the mode, so the starting point is set again before the toggle
        // is tried.
        ControllerTestAccess::setVideoDisplayMode(*controller, from);
        controller->toggleFullscreen();
        EXPECT_EQ(controller->videoDisplayMode(), toggled);
        // One for the cycle and one for the toggle. Setting the mode through the test access must
        // not notify, or the count would be higher.
        EXPECT_EQ(notifications, 2);
    }
    spinFor(50ms);
    EXPECT_TRUE(resolutions.isEmpty()) << "cycling and toggling never switch streams";
}

TEST_F(VideoModes, ChoosingTheModeInForceDoesNothing) {
    makeCurrent(youtubeResult("abc"));
    // Sets the mode without telling listeners, so the count is still 0 when the real call is made.
    ControllerTestAccess::setVideoDisplayMode(*controller, VideoDisplayMode::Preview);
    controller->setVideoMode(VideoDisplayMode::Preview);
    spinFor(50ms);
    EXPECT_EQ(notifications, 0);
    EXPECT_TRUE(resolutions.isEmpty());
}

TEST_F(VideoModes, AVisibleModeSwitchesOnlyTracksWithoutAVideoFile) {
    struct Case {
        const char* name;
        Track track;
        VideoDisplayMode mode;
        // Whether setting the mode must open a stream. The mode itself is taken over in either
        // case.
        bool switches;
    };
    // A switch needs a visible mode, a track with an online video, and a file that lacks the
    // picture. The vault's .m4a qualifies and its .mp4 does not; the device track has no video id
    // to ask for; Hidden asks for no picture at all.
    const QList<Case> cases{
        {"vault audio file", vaultCopy("aud", mediaFile("aud.m4a")), VideoDisplayMode::Expanded, true},
        {"vault video file", vaultCopy("vid", mediaFile("vid.mp4")), VideoDisplayMode::Fullscreen, false},
        {"YouTube result", youtubeResult("res"), VideoDisplayMode::Preview, true},
        {"device audio file", deviceTrack("device_1", mediaFile("song.mp3")), VideoDisplayMode::Preview, false},
        {"hidden", youtubeResult("hid"), VideoDisplayMode::Hidden, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeCurrent(c.track);
        // Starts from a mode other than the wanted one, because choosing the mode already in force
        // does nothing and the case would test nothing.
        ControllerTestAccess::setVideoDisplayMode(
            *controller, c.mode == VideoDisplayMode::Hidden ? VideoDisplayMode::Preview : VideoDisplayMode::Hidden);
        resolutions.clear();
        player->commands.clear();
        controller->setVideoMode(c.mode);
        EXPECT_EQ(controller->videoDisplayMode(), c.mode);
        if (c.switches) {
            const QString id = plainVideoId(c.track);
            // Relies on the loading flag being up when setVideoMode returns. Were it raised later,
            // this wait would end at once and the checks below would run too early.
            ASSERT_TRUE(spinUntil([&] { return !controller->isLoadingTrack(); }));
            // Exactly one request, made for the video stream and with the plain id, without the
            // prefix a track id carries.
            EXPECT_EQ(resolutions, QStringList{id + " video"});
            EXPECT_EQ(opened(), QStringList{streamAddress(id, false)});
            EXPECT_TRUE(controller->currentStreamHasVideo());
        } else {
            spinFor(50ms);
            EXPECT_TRUE(resolutions.isEmpty());
        }
    }
}

TEST_F(VideoModes, HasVideoByTrackKindFileNameOrEngine) {
    struct Case {
        const char* name;
        std::optional<Track> track;
        // Stands for the engine finding a picture track in the opened media, sent below as a list
        // with one entry or none.
        bool engineReportsVideo;
        bool hasVideo;
    };
    // These paths are mere names, with no file made for them, so the answer must come from the
    // track's kind, the file extension or the engine. The .MOV case shows that upper case counts
    // too, and the first case that an engine report means nothing without a current track.
    const QList<Case> cases{
        {"no current track", std::nullopt, true, false},
        {"YouTube result", youtubeResult("abc"), false, true},
        {"vault audio file", vaultCopy("abc", "/musica/abc.m4a"), false, true},
        {"device .MOV file", deviceTrack("d1", "/videos/clip.MOV"), false, true},
        {"device .mp3 file", deviceTrack("d2", "/musica/song.mp3"), false, false},
        {"device .mp3 file with a picture track", deviceTrack("d3", "/musica/cover.mp3"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControllerTestAccess::setQueue(*controller, c.track ? QList<Track>{*c.track} : QList<Track>{},
                                       c.track ? 0 : -1);
        // Sent in every case, with an empty list as well, so that the report of the previous case
        // does not carry over.
        Q_EMIT player->videoTracksChanged(c.engineReportsVideo ? QStringList{"1"} : QStringList{});
        EXPECT_EQ(controller->hasVideo(), c.hasVideo);
    }
}

TEST_F(VideoModes, VaultVideoLookupNormalisesTheIdAndCountsOnlyVaultTracks) {
    const Track saved(TrackFields{.id = QStringLiteral("abc"), .source = TrackSource::Vault});
    const Track onDevice(TrackFields{.id = QStringLiteral("dev"), .source = TrackSource::Device});
    ControllerTestAccess::setLibrary(*controller, {saved, onDevice});
    // The id is trimmed, lowered and freed of one prefix before it is compared: "yt_AbC" becomes
    // "abc" and matches, while "yt_yt_abc" becomes "yt_abc" and does not. "dev" is in the library
    // but comes from the device, so it does not count.
    const QList<std::pair<std::optional<QString>, bool>> cases{
        {QStringLiteral("yt_AbC"), true},     {QStringLiteral("vault_abc"), true}, {QStringLiteral(" ABC "), true},
        {QStringLiteral("dev"), false},       {QStringLiteral(""), false},         {std::nullopt, false},
        {QStringLiteral("yt_yt_abc"), false},
    };
    for (const auto& [videoId, expected] : cases) {
        SCOPED_TRACE(videoId.value_or(QStringLiteral("(none)")).toStdString());
        EXPECT_EQ(controller->isVideoDownloadedInVault(videoId), expected);
    }
}

TEST_F(VideoModes, SwitchResumesWherePlaybackWasAndPlays) {
    struct Case {
        const char* name;
        std::chrono::milliseconds position;
        bool playing;
        // The seek and play commands expected after the opening, in order.
        QStringList after;
    };
    // The old position is restored only when it is above zero, 90 s giving "seek 90000". An
    // explicit "play" follows only if the track was playing before the switch.
    const QList<Case> cases{
        {"playing at 1:30", 90s, true, {"seek 90000", "play"}},
        {"paused at 1:30: the opening plays it", 90s, false, {"seek 90000"}},
        {"at the start: no seek", 0s, true, {"play"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeCurrent(youtubeResult("abc"));
        ControllerTestAccess::setPosition(*controller, c.position);
        ControllerTestAccess::setPlaying(*controller, c.playing);
        player->commands.clear();
        waitForOutcome(controller->switchCurrentTrackToVideoStream());

        const qsizetype openedAt = player->commands.indexOf("open " + streamAddress("abc", false));
        ASSERT_GE(openedAt, 0) << player->commands.join(", ").toStdString();
        QStringList after = player->commands.mid(openedAt + 1);
        // Other settings are sent around the opening too; dropping them leaves the order of seek
        // and play to compare.
        after.removeIf([](const QString& command) { return !command.startsWith("seek") && command != "play"; });
        EXPECT_EQ(after, c.after);
        EXPECT_TRUE(player->commands.contains("vid auto")) << "the sound settings hold for the new media";
        EXPECT_TRUE(controller->currentStreamHasVideo());
        EXPECT_FALSE(controller->isLoadingTrack());
        EXPECT_FALSE(controller->isBuffering());
    }
}

TEST_F(VideoModes, FailedSwitchClearsTheFlagsWithoutAMessage) {
    ControllerTiming timing = fastTiming();
    // Bounds the opening that never ends, so this case finishes in about a tenth of a second.
    timing.videoSwitchOpenLimit = 100ms;
    controller->setTiming(timing);
    struct Case {
        const char* name;
        // Sets up the fault just before the switch begins.
        std::function<void()> arrange;
    };
    const QList<Case> cases{
        {"no stream", [this] { unresolvable << "abc"; }},
        {"opening never ends", [this] { player->hangOpening(streamAddress("abc", false)); }},
        {"opening fails", [this] { player->failOpening(streamAddress("abc", false), "broken"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeCurrent(youtubeResult("abc"));
        ControllerTestAccess::setPosition(*controller, 30s);
        c.arrange();
        waitForOutcome(controller->switchCurrentTrackToVideoStream());
        EXPECT_FALSE(controller->isLoadingTrack());
        EXPECT_FALSE(controller->isBuffering());
        EXPECT_FALSE(controller->playbackError());
        // The position was 30 s, so a switch that wrongly went on after its failure would have
        // sent this.
        EXPECT_FALSE(player->commands.contains("seek 30000"));
    }
}

TEST_F(VideoModes, ALoadBegunDuringTheSwitchKeepsThePlayer) {
    const Track first = youtubeResult("first");
    const Track second = deviceTrack("device_2", mediaFile("second.mp3"));
    ControllerTestAccess::setQueue(*controller, {first, second}, 0);
    ControllerTestAccess::setPosition(*controller, 30s);
    // The stream address comes only after the user has moved on.
    controller->setStreamUriResolver([this](QString videoId, bool audioOnly) -> QCoro::Task<QString> {
        // The resolver itself starts the other track, so when the address comes back the switch is
        // working for a track that is no longer current. `videoId` is taken by value and so stays
        // valid across this wait.
        co_await controller->playTrackAt(1);
        co_return streamAddress(videoId, audioOnly);
    });
    waitForOutcome(controller->switchCurrentTrackToVideoStream());

    // The file of the second track must be the last thing opened; a late stream would replace what
    // the user chose.
    EXPECT_EQ(opened().last(), second.localFilePath().value());
    // The 30 s belong to the first track and must not be applied to the second.
    EXPECT_FALSE(player->commands.contains("seek 30000"));
    EXPECT_EQ(controller->currentIndex(), 1);
}

} // namespace
