// The libmpv player against the real engine, on media made by ffmpeg for the
// run. Audio goes to mpv's null output: no sound card, display or GPU needed.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>

#include "playback/media_error.h"
#include "playback/media_player_factory.h"
#include "playback/mpv_media_player.h"
#include "fakes/fake_device_pickers.h"
#include "library/database/database_service.h"
#include "library/vault/vault_storage_service.h"
#include "support/qt_printing.h"
#include "support/controller_fixture.h"
#include "support/event_loop.h"
#include "support/generated_media.h"

namespace {

using namespace std::chrono_literals;
using velmora::MediaError;
using velmora::MediaPlayer;
using velmora::MpvMediaPlayer;
using velmora::MpvPlayerSettings;
using velmora::testing::generateMedia;
using velmora::testing::spinFor;
using velmora::testing::spinUntil;
using Position = MediaPlayer::Position;

// Every equalizer stage the console can send at once.
const QString kTenStageChain = QStringLiteral(
    "equalizer=f=40:width_type=h:width=28:g=24.0,equalizer=f=80:width_type=h:width=50:g=18.0,"
    "equalizer=f=300:width_type=h:width=140:g=-7.0,equalizer=f=1000:width_type=h:width=500:g=1.0,"
    "equalizer=f=3500:width_type=h:width=1400:g=2.5,equalizer=f=12000:width_type=h:width=5000:g=8.0,"
    "equalizer=f=190:width_type=h:width=90:g=30.0,equalizer=f=420:width_type=h:width=140:g=-5.5,"
    "equalizer=f=3800:width_type=h:width=1100:g=35.0,equalizer=f=6500:width_type=h:width=2000:g=4.0");

// These lengths have to match the durations given to ffmpeg in SetUpTestSuite: 3 seconds for the
// tone and 2 for the clip.
constexpr Position kToneLength = 3000ms;
constexpr Position kClipLength = 2000ms;
// Container and codec padding make the reported length differ slightly.
constexpr Position kLengthTolerance = 150ms;

// How a command ended: still running, completed, or failed with the engine's error.
struct Outcome {
    // The whole error is kept, not just its kind, so that a failing test can print the engine's
    // text. An empty error says success only once finished is true.
    bool finished = false;
    std::optional<MediaError> error;
};

// The command and the outcome are held by value in the coroutine's frame, since the caller's
// copies may be gone when the command resumes. Only MediaError is turned into an outcome; another
// exception would leave finished false.
QCoro::Task<> recordOutcome(QCoro::Task<> command, std::shared_ptr<Outcome> outcome) {
    try {
        co_await std::move(command);
    } catch (const MediaError& error) {
        outcome->error = error;
    }
    outcome->finished = true;
}

// Starts following a command without waiting for it.
std::shared_ptr<Outcome> follow(QCoro::Task<> command) {
    auto outcome = std::make_shared<Outcome>();
    // The task object is discarded on purpose: QCoro runs the coroutine up to its first suspension
    // right here and keeps it alive afterwards.
    recordOutcome(std::move(command), outcome);
    return outcome;
}

// Waits for a command on the event loop, within a limit so that a lost reply fails the test instead of hanging it.
std::shared_ptr<Outcome> finish(QCoro::Task<> command, std::chrono::milliseconds limit = 10s) {
    auto outcome = follow(std::move(command));
    // The result of the wait is not returned. After a timeout the caller gets an outcome with
    // finished false and no error, which is why tests check finished before they read the error. A
    // late reply still writes to valid memory through the shared pointer.
    spinUntil([&] { return outcome->finished; }, limit);
    return outcome;
}

// Everything the player reported, in order.
class Reports : public QObject {
public:
    // Signals sent before this object exists are not recorded, so tests build it right after the
    // player and before the first command. Passing this as the context ends the connections with
    // the object.
    explicit Reports(MediaPlayer& player) {
        connect(&player, &MediaPlayer::playingChanged, this, [this](bool value) { playing.append(value); });
        connect(&player, &MediaPlayer::bufferingChanged, this, [this](bool value) { buffering.append(value); });
        connect(&player, &MediaPlayer::positionChanged, this, [this](Position value) { positions.append(value); });
        connect(&player, &MediaPlayer::durationChanged, this, [this](Position value) { durations.append(value); });
        connect(&player, &MediaPlayer::completedChanged, this, [this](bool value) { completed.append(value); });
        connect(&player, &MediaPlayer::videoTracksChanged, this,
                [this](const QStringList& ids) { videoTracks.append(ids); });
        connect(&player, &MediaPlayer::errorReported, this, [this](const QString& text) { errors.append(text); });
    }

    // No report yet reads as not playing, so waiting for false only proves a change once true has
    // been seen.
    bool lastPlaying() const { return !playing.isEmpty() && playing.last(); }
    bool lastCompleted() const { return !completed.isEmpty() && completed.last(); }
    // -1 stands for no position so far, which keeps it apart from a reported position of 0.
    Position lastPosition() const { return positions.isEmpty() ? Position(-1) : positions.last(); }
    // 0 covers both no report and a reported length of zero, so tests wait for a value above 0
    // before comparing lengths.
    Position lastDuration() const { return durations.isEmpty() ? Position(0) : durations.last(); }

    QList<bool> playing, buffering, completed;
    QList<Position> positions, durations;
    QList<QStringList> videoTracks;
    QStringList errors;
};

// Waits until playback has moved on by at least the given span from where it is now.
bool advancesBy(const Reports& reports, Position span) {
    // The start is fixed once, before the loop runs. From 1200 ms with a span of 500 ms, the wait
    // ends at the first report of 1700 ms or more; with no report yet it counts from -1 ms.
    const Position from = reports.lastPosition();
    return spinUntil([&] { return reports.lastPosition() >= from + span; });
}

// Reads straight from the engine, past whatever the player has stored or reported. The handle must
// exist, so the engine has to have started. A property that cannot be read gives nullopt, which
// differs from one that is empty.
std::optional<QString> readProperty(const MpvMediaPlayer& player, const char* name) {
    char* text = mpv_get_property_string(player.handle(), name);
    if (!text) return std::nullopt;
    QString value = QString::fromUtf8(text);
    // mpv allocates the string and the caller has to give it back with mpv_free, after the text
    // has been copied.
    mpv_free(text);
    return value;
}

// The media files are generated once and shared by the tests of the suite, while each test makes
// its own player, so no playback state passes from one test to the next.
class MpvPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        velmora::initialiseMediaEngine();
        media = new QTemporaryDir;
        ASSERT_TRUE(media->isValid());
        generateMedia({"-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-c:a", "aac", path("tone.m4a")});
        generateMedia({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=2", "-f", "lavfi", "-i",
                       "sine=frequency=660:duration=2", "-c:v", "mpeg4", "-c:a", "aac", "-shortest", path("clip.mp4")});
        // Two containers with two picture codecs, because cover art is stored differently in MP3
        // and in MP4 files.
        const std::array<std::array<const char*, 3>, 2> covers{
            {{"cover.mp3", "libmp3lame", "mjpeg"}, {"cover.m4a", "aac", "png"}}};
        // The tone is mapped with a single frame of red, and the attached_pic disposition marks
        // that picture as a cover. Without it the frame would be an ordinary video stream and the
        // cover test would check nothing.
        for (const auto& [file, audioCodec, pictureCodec] : covers) {
            generateMedia({"-f",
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
                           audioCodec,
                           "-c:v",
                           pictureCodec,
                           "-disposition:v",
                           "attached_pic",
                           path(file)});
        }
        // 16 * 1024 words of 4 bytes make 65536 bytes of noise. The fixed seed gives the same
        // bytes on each run, so whether the engine recognises a format in them cannot vary.
        std::array<quint32, 16 * 1024> words;
        QRandomGenerator(20240611).fillRange(words.data(), words.size());
        QFile noise(path("noise.m4a"));
        ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
        noise.write(reinterpret_cast<const char*>(words.data()), sizeof words);
    }

    static void TearDownTestSuite() {
        // Deleting the directory object also removes the generated files from disk. path() must
        // not be called after this.
        delete media;
        media = nullptr;
    }

    // Valid only between SetUpTestSuite and TearDownTestSuite, because it goes through the shared
    // directory.
    static QString path(const char* name) { return QDir(media->path()).filePath(QString::fromLatin1(name)); }

    // Pictures are decoded and dropped: there is no display to give them to.
    static std::unique_ptr<MpvMediaPlayer> makePlayer(const QString& audioOutput = QStringLiteral("null")) {
        return std::make_unique<MpvMediaPlayer>(
            MpvPlayerSettings{.audioOutput = audioOutput, .videoOutput = QStringLiteral("null")});
    }

    // Opens the media and waits until the engine plays it.
    static void openAndPlay(MpvMediaPlayer& player, const Reports& reports, const QString& media) {
        // finished is asserted first, since a timed-out open has no error either and would pass
        // the second check.
        const auto opened = finish(player.open(media));
        ASSERT_TRUE(opened->finished);
        ASSERT_FALSE(opened->error) << opened->error->what();
        // Completion of the open and the report of playing arrive separately, so the report is
        // waited for. The engine's own messages are printed if it never comes.
        ASSERT_TRUE(spinUntil([&] { return reports.lastPlaying(); })) << reports.errors.join('\n').toStdString();
    }

    static inline QTemporaryDir* media = nullptr;
};

TEST_F(MpvPlayerTest, AudioFilePlaysWithItsLengthAndAdvancingPositionAndNoVideo) {
    auto player = makePlayer();
    Reports reports(*player);

    openAndPlay(*player, reports, path("tone.m4a"));

    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(player->isCompleted());
    ASSERT_TRUE(spinUntil([&] { return reports.lastDuration() > 0ms; }));
    // With the tolerance, a length from 2850 to 3150 ms is accepted.
    EXPECT_NEAR(reports.lastDuration().count(), kToneLength.count(), kLengthTolerance.count());
    EXPECT_TRUE(advancesBy(reports, 1000ms));
    // Positions may repeat but must not go back while the file plays straight through.
    EXPECT_TRUE(std::is_sorted(reports.positions.begin(), reports.positions.end()));
    // The exact list is compared: one loading phase that begins and ends, with no extra report
    // before, between or after.
    EXPECT_EQ(reports.buffering, (QList<bool>{true, false}));
    for (const QStringList& ids : reports.videoTracks) EXPECT_TRUE(ids.isEmpty());
    EXPECT_TRUE(reports.errors.isEmpty()) << reports.errors.join('\n').toStdString();

    // A file as long as the one before has its length said again.
    reports.durations.clear();
    // The list was emptied just before, so lastDuration() is 0 until a new report arrives. A
    // player that kept quiet about an unchanged length would make the wait below fail.
    openAndPlay(*player, reports, path("tone.m4a"));
    ASSERT_TRUE(spinUntil([&] { return reports.lastDuration() > 0ms; }));
    EXPECT_NEAR(reports.lastDuration().count(), kToneLength.count(), kLengthTolerance.count());
}

// A resumed track: the engine holds it paused where it was, with its length
// known, and play goes on from there.
TEST_F(MpvPlayerTest, MediaOpenedPausedWaitsAtItsStartUntilPlay) {
    auto player = makePlayer();
    Reports reports(*player);

    const auto opened = finish(player->openPaused(path("tone.m4a"), 1500ms));
    ASSERT_TRUE(opened->finished);
    ASSERT_FALSE(opened->error) << opened->error->what();
    EXPECT_FALSE(player->isPlaying());
    // Checked without spinning: the start position must already have been reported when the open
    // completes.
    EXPECT_EQ(reports.lastPosition(), 1500ms);
    ASSERT_TRUE(spinUntil([&] { return reports.lastDuration() > 0ms; }));
    // Gives the engine time to start playing by mistake; at normal speed it would then be near 1.8
    // seconds, well outside the 0.05 allowed below.
    spinFor(300ms);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(readProperty(*player, "time-pos").value_or("0").toDouble(), 1.5, 0.05) << "it stays where it opened";

    // The size of the list now is the index of the first position reported after play. That entry
    // shows whether playback jumped back to 0 before it went on.
    const qsizetype reportedBeforePlay = reports.positions.size();
    ASSERT_TRUE(finish(player->play())->finished);
    ASSERT_TRUE(spinUntil([&] { return reports.lastPlaying(); }));
    EXPECT_TRUE(advancesBy(reports, 400ms));
    EXPECT_GE(reports.positions.at(reportedBeforePlay), 1500ms) << "play goes on from there";

    // An opening after it plays at once, as ever.
    openAndPlay(*player, reports, path("clip.mp4"));
}

// The engine starts in the background; what is asked meanwhile reaches it in
// the order it was asked, and the last word on the volume is the one that holds.
TEST_F(MpvPlayerTest, CommandsGivenWhileTheEngineStartsReachItInTheirOrder) {
    auto player = makePlayer();
    ASSERT_EQ(player->handle(), nullptr) << "the engine started before the event loop ran";
    Reports reports(*player);
    // The three commands are given without returning to the event loop, so they are all waiting
    // when the engine starts. If the order were lost, the volume could end at 20.
    const auto quiet = follow(player->setVolume(20));
    const auto opening = follow(player->open(path("tone.m4a")));
    const auto loud = follow(player->setVolume(70));

    ASSERT_TRUE(spinUntil([&] { return quiet->finished && opening->finished && loud->finished; }));
    EXPECT_FALSE(quiet->error || opening->error || loud->error);
    EXPECT_TRUE(spinUntil([&] { return reports.lastPlaying(); }));
    // A missing property would read as 0 and fail the comparison.
    EXPECT_EQ(readProperty(*player, "volume").value_or(QString()).toDouble(), 70.0);
}

TEST_F(MpvPlayerTest, VideoFileReportsItsVideoTrackUntilAnAudioFileReplacesIt) {
    auto player = makePlayer();
    Reports reports(*player);

    openAndPlay(*player, reports, path("clip.mp4"));
    ASSERT_TRUE(spinUntil([&] { return !reports.videoTracks.isEmpty(); }));
    // mpv numbers the tracks of each type from 1, so the only video track of the clip has the id
    // 1.
    EXPECT_EQ(reports.videoTracks.last(), QStringList{"1"});
    ASSERT_TRUE(spinUntil([&] { return reports.lastDuration() > 0ms; }));
    EXPECT_NEAR(reports.lastDuration().count(), kClipLength.count(), kLengthTolerance.count());
    EXPECT_TRUE(advancesBy(reports, 500ms));

    openAndPlay(*player, reports, path("tone.m4a"));
    // The list cannot be empty here, as the assertion above waited for its first entry. The clip's
    // track may still be the last one for a moment, hence the wait.
    EXPECT_TRUE(spinUntil([&] { return reports.videoTracks.last().isEmpty(); }));
    // The last length may still be the clip's: 2000 is 1000 ms away from 3000, so the wait goes on
    // until the tone's own length is reported.
    EXPECT_TRUE(
        spinUntil([&] { return std::abs((reports.lastDuration() - kToneLength).count()) < kLengthTolerance.count(); }));
    EXPECT_TRUE(reports.errors.isEmpty()) << reports.errors.join('\n').toStdString();
}

TEST_F(MpvPlayerTest, CoverArtOfAnAudioFileIsNoVideoTrack) {
    for (const char* file : {"cover.mp3", "cover.m4a"}) {
        SCOPED_TRACE(file);
        auto player = makePlayer();
        Reports reports(*player);

        openAndPlay(*player, reports, path(file));
        // Half a second of playback leaves time for a mistaken track report to arrive before the
        // lists are examined.
        EXPECT_TRUE(advancesBy(reports, 500ms));

        for (const QStringList& ids : reports.videoTracks) EXPECT_TRUE(ids.isEmpty()) << ids.join(',').toStdString();
        EXPECT_TRUE(reports.errors.isEmpty()) << reports.errors.join('\n').toStdString();
    }
}

// The libmpv output with no render context cannot start: mpv logs that at the
// fatal level and ends the file. The failed opening is the one report of it.
TEST_F(MpvPlayerTest, FileEndedByAnOutputThatCannotStartFailsTheOpeningAlone) {
    // The file opened below has a cover, which gives the video output something to start for. The
    // tone at the end has no picture, so it plays on the same player despite that output.
    auto player = std::make_unique<MpvMediaPlayer>(
        MpvPlayerSettings{.audioOutput = QStringLiteral("null"), .videoOutput = QStringLiteral("libmpv")});
    Reports reports(*player);

    const auto opened = finish(player->open(path("cover.mp3")));

    ASSERT_TRUE(opened->finished);
    ASSERT_TRUE(opened->error) << "the opening succeeded";
    EXPECT_EQ(opened->error->kind(), MediaError::Kind::failed);
    // An error report could come after the failed open, so the loop runs on before the list is
    // found empty.
    spinFor(300ms);
    EXPECT_TRUE(reports.errors.isEmpty()) << reports.errors.join('\n').toStdString();
    EXPECT_FALSE(player->isPlaying());

    openAndPlay(*player, reports, path("tone.m4a"));
}

TEST_F(MpvPlayerTest, EndOfMediaIsReportedAndSeekingToTheStartPlaysItAgain) {
    auto player = makePlayer();
    Reports reports(*player);
    openAndPlay(*player, reports, path("tone.m4a"));

    // The seek goes to 2600 ms, leaving about 400 ms to play. The end is reached by playing into
    // it, not by seeking past it.
    ASSERT_FALSE(finish(player->seek(kToneLength - 400ms))->error);
    ASSERT_TRUE(spinUntil([&] { return reports.lastCompleted(); }));
    EXPECT_TRUE(player->isCompleted());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(reports.lastPlaying());

    // Repeating one track: back to the start and play, without opening it again.
    ASSERT_FALSE(finish(player->seek(0ms))->error);
    ASSERT_FALSE(finish(player->play())->error);
    ASSERT_TRUE(spinUntil([&] { return reports.lastPlaying(); }));
    // Playing again has to withdraw the completed report; otherwise a listener would not see the
    // next end as a change.
    EXPECT_EQ(reports.completed.last(), false);
    EXPECT_FALSE(player->isCompleted());
    // Near the start and not near 2600 ms, which shows that the seek was carried out and that its
    // position was reported before playing.
    EXPECT_LT(reports.lastPosition(), 1000ms);
    EXPECT_TRUE(advancesBy(reports, 500ms));

    // The end of the queue: back to the start, paused, ready to play again.
    ASSERT_FALSE(finish(player->seek(kToneLength - 400ms))->error);
    ASSERT_TRUE(spinUntil([&] { return reports.lastCompleted(); }));
    ASSERT_FALSE(finish(player->seek(0ms))->error);
    // The seek comes first and the pause second, and at the end the engine must not have begun
    // playing again between them.
    ASSERT_FALSE(finish(player->pause())->error);
    spinFor(300ms);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(reports.lastPlaying());
    // An exact 0: a short burst of playback before the pause would have left a later position.
    EXPECT_EQ(reports.lastPosition(), 0ms);
}

TEST_F(MpvPlayerTest, OpeningAfterTheEndReportsNotCompletedAgain) {
    auto player = makePlayer();
    Reports reports(*player);
    openAndPlay(*player, reports, path("tone.m4a"));
    ASSERT_FALSE(finish(player->seek(kToneLength - 400ms))->error);
    ASSERT_TRUE(spinUntil([&] { return reports.lastCompleted(); }));

    // Marks where the next file's reports begin in the list, which still holds those of the tone.
    const qsizetype positionsBefore = reports.positions.size();

    openAndPlay(*player, reports, path("clip.mp4"));
    // One end and one withdrawal: the first open reports nothing about completion, and the second
    // does so exactly once.
    EXPECT_EQ(reports.completed, (QList<bool>{true, false}));
    EXPECT_FALSE(player->isCompleted());
    ASSERT_GT(reports.positions.size(), positionsBefore);
    // The first position after the new open must be 0, so that a listener does not show the old
    // file's end position for the new one.
    EXPECT_EQ(reports.positions.at(positionsBefore), 0ms);
    EXPECT_TRUE(
        spinUntil([&] { return std::abs((reports.lastDuration() - kClipLength).count()) < kLengthTolerance.count(); }));
}

TEST_F(MpvPlayerTest, PauseHoldsThePositionAndPlayAndStopChangeThePlayingReport) {
    auto player = makePlayer();
    Reports reports(*player);
    openAndPlay(*player, reports, path("tone.m4a"));

    ASSERT_FALSE(finish(player->pause())->error);
    ASSERT_TRUE(spinUntil([&] { return !reports.lastPlaying(); }));
    EXPECT_FALSE(player->isPlaying());
    // Counted only after the pause has been reported, since positions may still arrive until then.
    const qsizetype reportedWhilePaused = reports.positions.size();
    spinFor(500ms);
    // No new entry at all is allowed, not even a repeat of the same position.
    EXPECT_EQ(reports.positions.size(), reportedWhilePaused);

    ASSERT_FALSE(finish(player->play())->error);
    ASSERT_TRUE(spinUntil([&] { return reports.lastPlaying(); }));
    EXPECT_TRUE(advancesBy(reports, 400ms));

    ASSERT_FALSE(finish(player->stop())->error);
    ASSERT_TRUE(spinUntil([&] { return !reports.lastPlaying(); }));
    EXPECT_FALSE(player->isPlaying());
    // Stopping ends playback without counting as reaching the end, which is a separate report.
    EXPECT_FALSE(player->isCompleted());
    EXPECT_TRUE(reports.errors.isEmpty()) << reports.errors.join('\n').toStdString();
}

TEST_F(MpvPlayerTest, UnplayableMediaFailsTheOpenWithTheEnginesMessage) {
    const struct {
        QString media;
        const char* message;
    } cases[] = {
        {path("absent.m4a"), "Cannot open file"},
        {path("noise.m4a"), "Failed to recognize file format"},
        // A stream whose server is gone; nothing listens on port 1.
        {QStringLiteral("http://127.0.0.1:1/stream.m4a"), "tcp: Connection to tcp://127.0.0.1:1 failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.media.toStdString());
        auto player = makePlayer();
        Reports reports(*player);

        const auto opened = finish(player->open(c.media));

        ASSERT_TRUE(opened->finished);
        ASSERT_TRUE(opened->error);
        EXPECT_EQ(opened->error->kind(), MediaError::Kind::failed);
        // The error carries the kind, while the engine's text comes through the error report,
        // possibly later. The reports are joined because the expected text may be in any one of
        // them and only part of it.
        EXPECT_TRUE(spinUntil([&] { return reports.errors.join('\n').contains(QLatin1String(c.message)); }))
            << reports.errors.join('\n').toStdString();
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(reports.playing.contains(true));
        // Loading must not be left showing: either it was never reported or its last report is
        // false.
        EXPECT_TRUE(reports.buffering.isEmpty() || !reports.buffering.last());

        // The player is still usable.
        openAndPlay(*player, reports, path("tone.m4a"));
    }
}

TEST_F(MpvPlayerTest, TenStageEqualizerChainIsTakenWhilePlaying) {
    auto player = makePlayer();
    Reports reports(*player);
    openAndPlay(*player, reports, path("tone.m4a"));

    ASSERT_FALSE(finish(player->setEngineProperty(QStringLiteral("af"), kTenStageChain))->error);
    // Read as a node, the filter chain is an array with one entry per filter, so ten entries show
    // that no equalizer stage was dropped or merged.
    mpv_node filters;
    ASSERT_GE(mpv_get_property(player->handle(), "af", MPV_FORMAT_NODE, &filters), 0);
    EXPECT_EQ(filters.format, MPV_FORMAT_NODE_ARRAY);
    EXPECT_EQ(filters.u.list->num, 10);
    // The node owns memory allocated by mpv, which must be released once the count has been read.
    mpv_free_node_contents(&filters);
    EXPECT_TRUE(advancesBy(reports, 500ms));
    EXPECT_TRUE(player->isPlaying());

    // An empty value removes all the filters while the file plays on.
    ASSERT_FALSE(finish(player->setEngineProperty(QStringLiteral("af"), QString()))->error);
    EXPECT_EQ(readProperty(*player, "af"), QString());
    EXPECT_TRUE(advancesBy(reports, 300ms));
    EXPECT_TRUE(reports.errors.isEmpty()) << reports.errors.join('\n').toStdString();
}

TEST_F(MpvPlayerTest, VolumeFromSilenceToOneAndAHalfIsApplied) {
    auto player = makePlayer();
    Reports reports(*player);
    openAndPlay(*player, reports, path("tone.m4a"));

    // Covers silence, a fraction that must not be rounded, normal level and amplification above
    // 100.
    for (const double percent : {0.0, 37.5, 100.0, 150.0}) {
        SCOPED_TRACE(percent);
        const auto set = finish(player->setVolume(percent));
        ASSERT_FALSE(set->error) << set->error->what();
        // Starts at -1, which is none of the tested values, so a variable left untouched cannot
        // pass for the volume 0.
        double applied = -1;
        ASSERT_GE(mpv_get_property(player->handle(), "volume", MPV_FORMAT_DOUBLE, &applied), 0);
        EXPECT_DOUBLE_EQ(applied, percent);
    }
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(MpvPlayerTest, OpeningAgainWhileLoadingLeavesTheLastMediaPlaying) {
    auto player = makePlayer();
    Reports reports(*player);

    const auto first = follow(player->open(path("tone.m4a")));
    const auto second = follow(player->open(path("clip.mp4")));

    ASSERT_TRUE(spinUntil([&] { return first->finished && second->finished; }));
    // The open that was overtaken completes without an error as well; being replaced is no
    // failure.
    EXPECT_FALSE(first->error) << first->error->what();
    EXPECT_FALSE(second->error) << second->error->what();
    ASSERT_TRUE(spinUntil([&] { return reports.lastPlaying(); }));
    EXPECT_EQ(readProperty(*player, "path"), path("clip.mp4"));
    // One entry means that the second file took the place of the first and was not queued behind
    // it.
    EXPECT_EQ(readProperty(*player, "playlist-count"), QStringLiteral("1"));
    EXPECT_TRUE(spinUntil([&] { return !reports.videoTracks.isEmpty() && !reports.videoTracks.last().isEmpty(); }));
}

TEST_F(MpvPlayerTest, StopGivenRightAfterOpenIsCarriedOutAfterIt) {
    auto player = makePlayer();
    Reports reports(*player);

    // The open is only followed, so the stop is given while it is still under way. Were the stop
    // to overtake it, the tone would be playing at the end.
    const auto opening = follow(player->open(path("tone.m4a")));
    const auto stopped = finish(player->stop());

    ASSERT_TRUE(stopped->finished);
    EXPECT_FALSE(stopped->error);
    ASSERT_TRUE(spinUntil([&] { return opening->finished; }));
    EXPECT_FALSE(opening->error);
    spinFor(300ms);
    EXPECT_FALSE(player->isPlaying());
    // Idle means that the engine has no file loaded, which tells a stop from a mere pause.
    EXPECT_EQ(readProperty(*player, "idle-active"), QStringLiteral("yes"));
}

TEST_F(MpvPlayerTest, ReleasingThePlayerFailsTheWaitingOpenAndLaterCommands) {
    auto player = makePlayer();
    // The event loop has not run since the player was made, so this open is still waiting when the
    // player is released. It must be answered with an error and not left pending.
    const auto opening = follow(player->open(path("clip.mp4")));

    ASSERT_FALSE(finish(player->dispose())->error);

    ASSERT_TRUE(spinUntil([&] { return opening->finished; }));
    ASSERT_TRUE(opening->error);
    EXPECT_EQ(opening->error->kind(), MediaError::Kind::disposed);
    EXPECT_EQ(player->handle(), nullptr);
    // A command given after the release fails in the same way and does not need an engine handle.
    const auto later = finish(player->play());
    ASSERT_TRUE(later->error);
    EXPECT_EQ(later->error->kind(), MediaError::Kind::disposed);
}

// Points ALSA at an empty configuration for the lifetime of the object: no
// device can be opened then, here or on a machine with sound.
class NoAlsaDevices {
public:
    explicit NoAlsaDevices(const QString& emptyFile) {
        QFile file(emptyFile);
        // Opening for writing creates the file, or empties it, and nothing is written. ready()
        // tells whether that worked.
        m_ready = file.open(QIODevice::WriteOnly);
        // The variable holds for the whole process and has to be set before the engine opens its
        // device, so tests declare this object before the player.
        qputenv("ALSA_CONFIG_PATH", QFile::encodeName(emptyFile));
    }
    // Removed again so that later tests in this process do not inherit it. Being declared first,
    // the object is destroyed after the player that depends on it.
    ~NoAlsaDevices() { qunsetenv("ALSA_CONFIG_PATH"); }
    bool ready() const { return m_ready; }

private:
    bool m_ready = false;
};

TEST_F(MpvPlayerTest, NoSoundDeviceIsReportedWithoutCountingAsTheEndOfTheMedia) {
    const NoAlsaDevices noDevices(path("asound.conf"));
    ASSERT_TRUE(noDevices.ready());
    auto player = makePlayer(QStringLiteral("alsa"));
    Reports reports(*player);

    const auto opened = finish(player->open(path("tone.m4a")));

    ASSERT_TRUE(opened->finished);
    // The engine opens the device only once the media has loaded, so the open
    // itself normally succeeds; the error report is what tells.
    if (opened->error) {
        // If the open does fail, the kind must name the missing output, because a general failure
        // would blame the media.
        EXPECT_EQ(opened->error->kind(), MediaError::Kind::noAudioOutput) << opened->error->what();
    }
    EXPECT_TRUE(spinUntil([&] {
        return reports.errors.contains(QStringLiteral("Could not open/initialize audio device -> no sound."));
    })) << reports.errors.join('\n').toStdString();
    EXPECT_TRUE(spinUntil([&] { return !player->isPlaying() && !reports.lastPlaying(); }));
    EXPECT_FALSE(player->isCompleted());
    // The whole list is searched, since even a brief report of the end could make a listener move
    // on to the next track.
    EXPECT_FALSE(reports.completed.contains(true));
}

// The whole path a user without speakers takes: the controller on the real
// engine shows the no-sound message, keeps the queue where it is and counts
// no failure.
TEST_F(MpvPlayerTest, ControllerWithoutASoundDeviceShowsTheMessageAndStaysOnTheTrack) {
    using namespace velmora;
    const NoAlsaDevices noDevices(path("asound.conf"));
    ASSERT_TRUE(noDevices.ready());
    QTemporaryDir support;
    // The controller keeps pointers to the database and the vault, so both are declared before it
    // and outlive it.
    DatabaseService database(QDir(support.path()).filePath(QStringLiteral("velmora_db")));
    VaultStorageService vault(support.path(), std::make_unique<velmora::testing::FakeDevicePickers>());
    AppController controller(makePlayer(QStringLiteral("alsa")), AppServices{&database, &vault});
    controller.setTiming(velmora::testing::fastTiming());
    ASSERT_TRUE(spinUntil([&] { return ControllerTestAccess::startupFinished(controller); }));
    const Track tone(TrackFields{.id = QStringLiteral("tone"),
                                 .title = QStringLiteral("Tono"),
                                 .source = TrackSource::Device,
                                 .localFilePath = path("tone.m4a")});
    const Track clip(TrackFields{.id = QStringLiteral("clip"),
                                 .title = QStringLiteral("Clip"),
                                 .source = TrackSource::Device,
                                 .localFilePath = path("clip.mp4")});

    // The second track is there so that a wrong skip would show as index 1.
    const QList<Track> queue{tone, clip};
    // Followed and not waited for: the message on the controller is the sign to wait for, and
    // completion is checked afterwards.
    const auto started = follow(controller.playTrack(tone, queue));

    ASSERT_TRUE(spinUntil([&] { return controller.playbackError() == AppController::kNoSoundOutputMessage; }))
        << controller.playbackError().value_or(QStringLiteral("(no error)")).toStdString();
    // Long past the skip delay and the length of the tone: nothing moves on.
    spinFor(kToneLength + 500ms);
    // By now 3500 ms have passed. The play request must be over, and the message must still be
    // there, not cleared by a later report.
    EXPECT_TRUE(started->finished);
    EXPECT_EQ(controller.playbackError(), AppController::kNoSoundOutputMessage);
    EXPECT_EQ(controller.consecutiveFailures(), 0);
    EXPECT_EQ(controller.currentIndex(), 0);
    EXPECT_FALSE(controller.isPlaying());
    EXPECT_FALSE(controller.isLoadingTrack());
    controller.dispose();
}

} // namespace
