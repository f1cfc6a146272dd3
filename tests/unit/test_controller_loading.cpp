/*
 * Checks how the controller turns a play request into an opened file or stream, and what it does
 * when an opening fails or the engine reports an error. A test first scripts the player and the
 * resolver (which openings fail, hang or are held), then starts a load, and last compares the
 * player's command log and the controller's state with what is expected. The script has to be in
 * place before the load starts, because the load meets it on its way. Engine reports are imitated
 * by emitting the player's signals by hand. Tests that loop over cases share one controller and
 * one player, so the command log is cleared between cases.
 */
#include <gtest/gtest.h>

#include "controller/engine_error_sorting.h"
#include "support/controller_fixture.h"
#include "support/qt_printing.h"

using namespace velmora;
using namespace velmora::testing;
using std::chrono::milliseconds;

namespace {

using Loading = ControllerFixture;

// The suite name is an alias of the shared fixture class, so the tests here run on the same set-up
// as those of the engine error suite further down.
TEST_F(Loading, LocalFilePlaysAndAppliesTheSoundSettings) {
    const QString path = mediaFile("song.mp3");
    play(deviceTrack("device_1", path));

    EXPECT_EQ(opened(), QStringList{path});
    // The old media has to be stopped before anything else is sent, so a load begins with this
    // command whatever follows it.
    EXPECT_EQ(player->commands.first(), "stop");
    EXPECT_TRUE(player->commands.contains("vid auto"));
    EXPECT_FALSE(controller->isLoadingTrack());
    EXPECT_FALSE(controller->isBuffering());
    EXPECT_FALSE(controller->playbackError());
    EXPECT_FALSE(controller->currentStreamHasVideo());
    EXPECT_EQ(controller->videoDisplayMode(), VideoDisplayMode::Expanded);
}

// The queue holds the online result while the library holds a downloaded copy with the same video
// id. Loading swaps the queue entry for the copy, so its id becomes "vault_abc", and the display
// mode then decides between the copy's file and the stream. An .m4a has no picture to show, so
// Preview opens the stream even though the file is there; an .mp4 brings its own picture and is
// opened directly.
TEST_F(Loading, DownloadedResultPlaysFromItsVaultCopyByDisplayMode) {
    struct Case {
        const char* name;
        const char* fileName;
        VideoDisplayMode mode;
        bool fromFile;
    };
    const QList<Case> cases{
        {"hidden mode plays the audio file", "abc.m4a", VideoDisplayMode::Hidden, true},
        {"a visible mode streams with picture first", "abc.m4a", VideoDisplayMode::Preview, false},
        {"a video file plays from the file in any mode", "abc.mp4", VideoDisplayMode::Expanded, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = mediaFile(c.fileName);
        ControllerTestAccess::setLibrary(*controller, {vaultCopy("abc", path)});
        ControllerTestAccess::setQueue(*controller, {youtubeResult("abc")}, 0);
        ControllerTestAccess::setVideoDisplayMode(*controller, c.mode);
        // The openings are compared with a list of exactly one entry, so what the previous case
        // opened must be gone first.
        player->commands.clear();
        QCoro::waitFor(ControllerTestAccess::loadCurrent(*controller));

        EXPECT_EQ(controller->queue().first().id(), "vault_abc");
        EXPECT_EQ(opened(), QStringList{c.fromFile ? path : streamAddress("abc", false)});
    }
}

TEST_F(Loading, HiddenModeNeverTriesTheVideoStream) {
    ControllerTestAccess::setQueue(*controller, {youtubeResult("xyz")}, 0);
    ControllerTestAccess::setVideoDisplayMode(*controller, VideoDisplayMode::Hidden);
    QCoro::waitFor(ControllerTestAccess::loadCurrent(*controller));
    // The resolver log proves more than the opened address does: a video address that was asked
    // for and then dropped would show up here.
    EXPECT_EQ(resolutions, QStringList{"xyz audio"});
    EXPECT_EQ(opened(), QStringList{streamAddress("xyz", true)});
    // The flag stays true although the audio stream was opened, so it can't be read as "the open
    // stream has a picture".
    EXPECT_TRUE(controller->currentStreamHasVideo()) << "a YouTube track is expected to carry a picture";
}

// The upper case extension checks that video files are recognised whatever the case of their
// suffix. The empty resolver log shows that no stream was looked up, not even as a second choice.
TEST_F(Loading, VideoFileOfAnyCaseAlwaysPlaysFromTheFile) {
    const QString path = mediaFile("clip.MKV");
    play(deviceTrack("device_2", path));
    EXPECT_EQ(opened(), QStringList{path});
    EXPECT_TRUE(resolutions.isEmpty());
    EXPECT_TRUE(controller->currentStreamHasVideo());
}

// Walks the whole chain of fallbacks in order: the stream with picture hangs until the load gives
// up on it, the audio stream fails at once, and the vault file finally opens. Since the last
// attempt succeeds, the two earlier ones must leave neither an error nor a loading flag behind.
TEST_F(Loading, VideoStreamTimeOutFallsBackToAudioThenToTheLocalFile) {
    const QString path = mediaFile("abc.m4a");
    ControllerTestAccess::setLibrary(*controller, {vaultCopy("abc", path)});
    player->hangOpening(streamAddress("abc", false));
    player->failOpening(streamAddress("abc", true), "no audio stream");
    play(youtubeResult("abc"));
    EXPECT_EQ(opened(), (QStringList{streamAddress("abc", false), streamAddress("abc", true), path}));
    EXPECT_FALSE(controller->playbackError());
    EXPECT_FALSE(controller->isLoadingTrack());
}

TEST_F(Loading, OnlyWebAddressesReachTheEngine) {
    // This resolver succeeds but answers with a file path. The load has to reject the answer
    // itself, before an open command goes out, and end with an error like a failed resolution.
    controller->setStreamUriResolver(
        [](QString, bool) -> QCoro::Task<QString> { co_return QStringLiteral("/etc/passwd"); });
    play(youtubeResult("abc"));
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_TRUE(controller->playbackError());
}

TEST_F(Loading, DeletedFileFailsAndTheNextTrackStartsAfterTheDelay) {
    const QString next = mediaFile("next.mp3");
    const QList<Track> queue{deviceTrack("device_gone", folder.filePath("gone.mp3"), "Perdida"),
                             deviceTrack("device_next", next)};
    // The missing file alone would not end the load, as the track could still be looked up as a
    // stream by its id; marking the id unresolvable closes that way too.
    unresolvable << "device_gone";
    play(queue.first(), queue);

    // These checks run between the failure and the delayed skip: the message already announces the
    // next song while the index still points at the failed entry.
    EXPECT_EQ(controller->playbackError(),
              QStringLiteral("No se pudo reproducir \"Perdida\". Saltando a la siguiente canción..."));
    EXPECT_EQ(controller->consecutiveFailures(), 1);
    EXPECT_EQ(controller->currentIndex(), 0);
    ASSERT_TRUE(spinUntil([&] { return controller->currentIndex() == 1; }));
    // The index can move before the open command is sent, so the opening gets a wait of its own.
    EXPECT_TRUE(spinUntil([&] { return opened().contains(next); }));
}

// All four entries fail. Entry 0 brings the count to 1 and entry 1 to 2, both followed by a skip;
// entry 2 brings it to 3, and there the controller stays. The fourth entry exists so that stopping
// is due to the count and not to the end of the queue.
TEST_F(Loading, ThirdFailureInARowStopsSkipping) {
    QList<Track> queue;
    for (int i = 0; i < 4; ++i) {
        queue << deviceTrack(QStringLiteral("device_%1").arg(i), folder.filePath(QStringLiteral("gone%1.mp3").arg(i)),
                             QStringLiteral("Pista %1").arg(i));
        unresolvable << queue.last().id();
    }
    play(queue.first(), queue);
    ASSERT_TRUE(spinUntil([&] { return controller->consecutiveFailures() == 3; }));
    // Leaves time for a skip that should not come; one more would move the index to 3.
    spinFor(milliseconds(100));

    EXPECT_EQ(controller->currentIndex(), 2);
    EXPECT_FALSE(controller->isPlaying());
    // Without a skip to announce, the message changes to the one that suggests downloading the
    // track.
    EXPECT_EQ(controller->playbackError(), QStringLiteral("No se pudo reproducir \"Pista 2\". Puedes tocar el botón de "
                                                          "descarga para guardarla en tu Vault y escucharla offline."));
}

// With one entry the next track would be the failed one again, so skipping would retry it without
// end. The first failure therefore gets the final message straight away.
TEST_F(Loading, QueueOfOneNeverSkips) {
    unresolvable << "device_gone";
    play(deviceTrack("device_gone", folder.filePath("gone.mp3"), "Sola"));
    spinFor(milliseconds(100));
    EXPECT_EQ(controller->playbackError(), QStringLiteral("No se pudo reproducir \"Sola\". Puedes tocar el botón de "
                                                          "descarga para guardarla en tu Vault y escucharla offline."));
    EXPECT_EQ(opened(), QStringList{});
    // A load begins with one "stop", so a count of one shows that the track was not loaded a
    // second time during the wait.
    EXPECT_EQ(player->commands.count("stop"), 1);
}

TEST_F(Loading, TrackWithNothingToOpenFailsInsteadOfLoadingForever) {
    // An id that leaves no video id once its prefix is gone, and no file.
    play(Track(TrackFields{.id = "yt_", .title = "Vacía", .source = TrackSource::Device}));
    // A load that finds nothing to open must still clear both flags and count as a failure, or the
    // track would appear to load forever.
    EXPECT_FALSE(controller->isLoadingTrack());
    EXPECT_FALSE(controller->isBuffering());
    EXPECT_EQ(controller->consecutiveFailures(), 1);
    EXPECT_TRUE(controller->playbackError());
}

// A missing sound device would make the next track fail as well, so the controller shows its own
// message, counts nothing and stays on the entry. The second track is playable, so a wrong skip
// would show as index 1.
TEST_F(Loading, NoSoundOutputWhileOpeningIsNotATrackFailure) {
    const QString path = mediaFile("song.mp3");
    player->failOpeningForNoSound(path);
    const QList<Track> queue{deviceTrack("device_1", path), deviceTrack("device_2", mediaFile("b.mp3"))};
    play(queue.first(), queue);
    spinFor(milliseconds(80));
    EXPECT_EQ(controller->playbackError(), AppController::kNoSoundOutputMessage);
    EXPECT_EQ(controller->consecutiveFailures(), 0);
    EXPECT_EQ(controller->currentIndex(), 0);
    EXPECT_FALSE(controller->isLoadingTrack());
}

TEST_F(Loading, NewPlayRequestCancelsAPendingFailureSkip) {
    ControllerTiming timing = fastTiming();
    timing.failureSkipDelay = milliseconds(200); // room to choose before the skip is due
    controller->setTiming(timing);
    struct Case {
        const char* name;
        int chosen;
        bool fromTheList; // playTrack from the queue's list, or playTrackAt
    };
    // With entry 2 chosen, a skip left over from the failure would be visible wherever it started:
    // from the failed entry it leads to 1, from the chosen one it wraps round to 0.
    for (const Case& c : {Case{"another entry by position", 2, false}, Case{"a track from a list", 1, true}}) {
        SCOPED_TRACE(c.name);
        const QString bad = mediaFile("bad.mp3");
        player->failOpening(bad, "unrecognized file format");
        const QList<Track> queue{deviceTrack("device_bad", bad), deviceTrack("device_1", mediaFile("one.mp3")),
                                 deviceTrack("device_2", mediaFile("two.mp3"))};
        play(queue.first(), queue);
        // Makes sure a skip is really pending before the new request. In the second case the count
        // must have gone back to 0 in between, or it would read 2 here.
        ASSERT_EQ(controller->consecutiveFailures(), 1);

        if (c.fromTheList) {
            play(queue.at(c.chosen), queue);
        } else {
            QCoro::waitFor(controller->playTrackAt(c.chosen));
        }
        // Twice the skip delay set above, so a skip that was not cancelled would have happened by
        // now.
        spinFor(milliseconds(400));

        EXPECT_EQ(controller->currentIndex(), c.chosen);
        EXPECT_EQ(opened().last(), queue.at(c.chosen).localFilePath().value());
        EXPECT_FALSE(controller->playbackError());
        player->commands.clear();
    }
}

// The user's last request wins: an earlier one whose slow step ends afterwards
// neither opens its media over the newer choice nor fails it.
TEST_F(Loading, ReplacedRequestEndsQuietlyWhateverItsLateStepBrings) {
    struct Case {
        const char* name;
        QString videoId;
        bool slowResolution; // otherwise the opening of the stream with picture is slow
        bool fails;
    };
    const QList<Case> cases{
        {"a late stream address", "late", true, false},
        {"a late resolution failure", "lost", true, true},
        {"a late opening failure", "slow", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString newer = mediaFile("newer.mp3");
        const QList<Track> queue{youtubeResult(c.videoId, "Anterior"), deviceTrack("device_newer", newer, "Elegida")};
        // Exactly one step of the older request is made slow, either the lookup of its address or
        // the opening of its first stream.
        if (c.slowResolution) heldResolutions << c.videoId;
        if (!c.slowResolution) player->hold("open " + streamAddress(c.videoId, false));
        if (c.fails && c.slowResolution) unresolvable << c.videoId;
        // Both streams are made to fail, so the older request has no audio stream to fall back on
        // and ends in a real failure once released.
        if (c.fails && !c.slowResolution) {
            player->failOpening(streamAddress(c.videoId, false), "no stream");
            player->failOpening(streamAddress(c.videoId, true), "no stream");
        }
        // Started without waiting: this request can't finish until the held step is released, so
        // waiting here would block the test.
        start(controller->playTrack(queue.first(), queue));
        // The newer request runs to its end while the older one is still held. This order makes
        // the older step arrive late.
        QCoro::waitFor(controller->playTrackAt(1));
        ASSERT_EQ(opened().last(), newer);

        // The older request wakes up here and has to notice that it was replaced, whether its step
        // brings an address or a failure.
        player->releaseHeld();
        spinFor(milliseconds(100)); // past the skip delay

        EXPECT_EQ(opened().last(), newer);
        EXPECT_EQ(controller->currentIndex(), 1);
        // The text after << is evaluated when the expectation fails, which is when an error is
        // present, so reading through it is valid there.
        EXPECT_FALSE(controller->playbackError()) << controller->playbackError()->toStdString();
        EXPECT_EQ(controller->consecutiveFailures(), 0);
        EXPECT_FALSE(controller->isLoadingTrack());
        player->commands.clear();
    }
}

// Replacing a queue entry with its vault copy is a write to the queue, and a replaced request must
// not make it. With "stop" held, both requests wait at the start of their loads; the first would
// put "vault_abc" over an entry of the second one's queue if it carried on after the release.
TEST_F(Loading, VaultCopyOfAReplacedRequestStaysOutOfTheNewQueue) {
    ControllerTestAccess::setLibrary(*controller, {vaultCopy("abc", mediaFile("abc.m4a"))});
    const QList<Track> second{deviceTrack("device_1", mediaFile("one.mp3")),
                              deviceTrack("device_2", mediaFile("two.mp3"))};
    player->hold("stop");
    start(controller->playTrack(youtubeResult("abc"), {}));
    start(controller->playTrack(second.first(), second));

    player->releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return !controller->isLoadingTrack(); }));
    spinFor(milliseconds(50));

    QStringList ids;
    for (const Track& track : controller->queue()) ids << track.id();
    EXPECT_EQ(ids, (QStringList{"device_1", "device_2"}));
    // The single opening also shows that the replaced request went no further than its stop.
    EXPECT_EQ(opened(), QStringList{second.first().localFilePath().value()});
}

// The engine has nothing to seek in while a track opens; the place the user
// asked for is where the track starts once open, and a newer load forgets it.
TEST_F(Loading, SeekAskedForWhileLoadingIsAppliedOnceTheMediaIsOpen) {
    const QString first = mediaFile("first.mp3");
    const QString second = mediaFile("second.mp3");
    player->hold("open " + first);
    start(controller->playTrack(deviceTrack("device_1", first), {}));
    ASSERT_TRUE(spinUntil([&] { return controller->isLoadingTrack(); }));
    QCoro::waitFor(controller->seek(milliseconds(30'000)));
    // The position follows the request at once, while the command itself is kept back until the
    // media is open.
    EXPECT_EQ(controller->positionMs(), 30'000);
    EXPECT_FALSE(player->commands.contains("seek 30000"));

    player->releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return !controller->isLoadingTrack(); }));
    const qsizetype openedAt = player->commands.indexOf("open " + first);
    // One comparison covers two things: a seek that was not sent has index -1 and fails it, and so
    // does a seek sent before the opening.
    EXPECT_GT(player->commands.indexOf("seek 30000"), openedAt);

    player->hold("open " + second);
    start(controller->playTrack(deviceTrack("device_2", second), {}));
    ASSERT_TRUE(spinUntil([&] { return controller->isLoadingTrack(); }));
    QCoro::waitFor(controller->seek(milliseconds(10'000)));
    // This load replaces the second track while that one is still opening with a seek waiting. The
    // 10 s were meant for the second track, so they must not be applied to this one.
    start(controller->playTrack(deviceTrack("device_1", first), {}));
    player->releaseHeld();
    ASSERT_TRUE(spinUntil([&] { return !controller->isLoadingTrack(); }));
    EXPECT_FALSE(player->commands.contains("seek 10000"));
}

TEST(EngineErrorSorting, SortsMessagesNoiseFirst) {
    // Noise is tested before the other kinds: "could not open audio device: buffer too small"
    // contains the no-sound wording and still counts as noise. Matching ignores case and accepts
    // text around the known wording, as the second and third rows show.
    const QList<std::pair<QString, EngineErrorKind>> cases{
        {"Could not open audio device", EngineErrorKind::noSoundOutput},
        {"COULD NOT OPEN AUDIO DEVICE for output", EngineErrorKind::noSoundOutput},
        {"Could not open/initialize audio device -> no sound.", EngineErrorKind::noSoundOutput},
        {"no audio device found", EngineErrorKind::noSoundOutput},
        {"could not open audio device: buffer too small", EngineErrorKind::noise},
        {"Failed to recognize file format.", EngineErrorKind::trackFailure},
        {"Cannot open file '/x.mp3': No such file or directory", EngineErrorKind::trackFailure},
        {"tcp: Connection refused", EngineErrorKind::noise},
        {"Error decoding audio (decoder)", EngineErrorKind::noise},
        {"Reached EOF", EngineErrorKind::noise},
    };
    for (const auto& [message, kind] : cases) EXPECT_EQ(sortEngineError(message), kind) << message.toStdString();
}

using EngineErrors = ControllerFixture;

TEST_F(EngineErrors, NoSoundOutputKeepsTheQueueAndTheCounter) {
    const QList<Track> queue{deviceTrack("device_1", mediaFile("a.mp3")), deviceTrack("device_2", mediaFile("b.mp3"))};
    play(queue.first(), queue);
    // The blanks around the text must not keep it from being recognised. The checks follow with no
    // wait, so the controller has to react within the emit.
    Q_EMIT player->errorReported("  Could not open audio device  ");
    EXPECT_EQ(controller->playbackError(), AppController::kNoSoundOutputMessage);
    EXPECT_FALSE(controller->isPlaying());
    EXPECT_EQ(controller->consecutiveFailures(), 0);
    spinFor(milliseconds(80));
    EXPECT_EQ(controller->currentIndex(), 0);
}

// Once the track has reached 3 s it evidently plays, so a message that would otherwise count as a
// track failure is ignored. The next test sends the same text without a position report and gets a
// failure.
TEST_F(EngineErrors, ReportsAfterHealthyPlaybackAreIgnored) {
    const QList<Track> queue{deviceTrack("device_1", mediaFile("a.mp3")), deviceTrack("device_2", mediaFile("b.mp3"))};
    play(queue.first(), queue);
    Q_EMIT player->positionChanged(milliseconds(3000));
    Q_EMIT player->errorReported("Failed to recognize file format.");
    EXPECT_FALSE(controller->playbackError());
}

// Reports on tracks that did open are counted as well. The first two bring the count to 1 and 2
// and cause a skip; the third leaves it at 2, stops playback and shows the engine's own text with
// the blanks trimmed.
TEST_F(EngineErrors, SkipUntilTwoFailuresThenStopWithTheEngineMessage) {
    const QList<Track> queue{deviceTrack("device_1", mediaFile("a.mp3"), "Uno"),
                             deviceTrack("device_2", mediaFile("b.mp3"), "Dos"),
                             deviceTrack("device_3", mediaFile("c.mp3"))};
    play(queue.first(), queue);
    Q_EMIT player->errorReported("Failed to recognize file format.");
    EXPECT_EQ(controller->consecutiveFailures(), 1);
    EXPECT_EQ(controller->playbackError(),
              QStringLiteral("No se pudo reproducir \"Uno\". Saltando a la siguiente canción..."));

    // Waiting for the index alone is not enough: a report sent while the track still opens belongs
    // to that opening and is handled differently. The count goes on to 2 below, so a successful
    // opening after a skip does not reset it.
    ASSERT_TRUE(spinUntil([&] { return controller->currentIndex() == 1 && !controller->isLoadingTrack(); }));
    Q_EMIT player->errorReported("Failed to recognize file format.");
    EXPECT_EQ(controller->consecutiveFailures(), 2);
    EXPECT_EQ(controller->playbackError(),
              QStringLiteral("No se pudo reproducir \"Dos\". Saltando a la siguiente canción..."));

    ASSERT_TRUE(spinUntil([&] { return controller->currentIndex() == 2 && !controller->isLoadingTrack(); }));
    Q_EMIT player->errorReported("  Failed to recognize file format.  ");
    EXPECT_EQ(controller->consecutiveFailures(), 2);
    EXPECT_FALSE(controller->isPlaying());
    EXPECT_EQ(controller->playbackError(),
              QStringLiteral("No se pudo reproducir la pista: Failed to recognize file format."));
}

// The engine both logs an unplayable file and fails its opening, the log after
// the failure or while the file still opens.
TEST_F(EngineErrors, OneUnplayableFileCountsOneFailureAndSkipsOnce) {
    // The two signals of one fault may come in either order, and both orders must give one failure
    // and one skip. The third track is there to make a second skip visible as index 2.
    for (const bool reportWhileOpening : {false, true}) {
        SCOPED_TRACE(reportWhileOpening ? "report while opening" : "report after the failed opening");
        const QString bad = mediaFile("bad.mp3");
        player->failOpening(bad, "unrecognized file format");
        const QList<Track> queue{deviceTrack("device_bad", bad, "Mala"),
                                 deviceTrack("device_good", mediaFile("good.mp3")),
                                 deviceTrack("device_good2", mediaFile("good2.mp3"))};
        player->commands.clear();
        if (reportWhileOpening) {
            // Holding the opening keeps the load unfinished while the report arrives; the release
            // then lets the opening fail.
            player->hold("open " + bad);
            start(controller->playTrack(queue.first(), queue));
            Q_EMIT player->errorReported("Failed to recognize file format.");
            player->releaseHeld();
            ASSERT_TRUE(spinUntil([&] { return !controller->isLoadingTrack(); }));
        } else {
            play(queue.first(), queue);
            Q_EMIT player->errorReported("Failed to recognize file format.");
        }

        EXPECT_EQ(controller->consecutiveFailures(), 1);
        EXPECT_EQ(controller->playbackError(),
                  QStringLiteral("No se pudo reproducir \"Mala\". Saltando a la siguiente canción..."));
        ASSERT_TRUE(spinUntil([&] { return controller->currentIndex() == 1; }));
        spinFor(milliseconds(150)); // several skip delays
        EXPECT_EQ(controller->currentIndex(), 1);
        EXPECT_EQ(opened(), (QStringList{bad, queue.at(1).localFilePath().value()}));
        EXPECT_FALSE(controller->playbackError());
    }
}

TEST_F(EngineErrors, FailedAttemptOfALoadThatThenPlaysCountsNoFailure) {
    // The stream with picture is unplayable and logged so; audio alone then plays.
    const QList<Track> queue{youtubeResult("abc"), youtubeResult("def")};
    const QString withPicture = streamAddress("abc", false);
    player->hold("open " + withPicture);
    player->failOpening(withPicture, "unrecognized file format");
    start(controller->playTrack(queue.first(), queue));
    // The report has to fall inside the first attempt, so it is sent once the open command has
    // gone out.
    ASSERT_TRUE(spinUntil([&] { return opened().size() == 1; }));
    Q_EMIT player->errorReported("Failed to recognize file format.");
    player->releaseHeld();
    spinFor(milliseconds(100)); // past the skip delay

    EXPECT_EQ(opened(), (QStringList{withPicture, streamAddress("abc", true)}));
    // The report was about an attempt and not about the track: as audio alone then plays, it is
    // dropped rather than counted, and no skip follows.
    EXPECT_EQ(controller->consecutiveFailures(), 0);
    EXPECT_FALSE(controller->playbackError());
    EXPECT_FALSE(controller->isLoadingTrack());
    EXPECT_EQ(controller->currentIndex(), 0);
}

// Exactly 1000 ms is already enough to count as healthy playback.
TEST_F(EngineErrors, PositionOfOneSecondResetsTheFailureCount) {
    const QList<Track> queue{deviceTrack("device_1", mediaFile("a.mp3")), deviceTrack("device_2", mediaFile("b.mp3"))};
    play(queue.first(), queue);
    Q_EMIT player->errorReported("Failed to recognize file format.");
    ASSERT_EQ(controller->consecutiveFailures(), 1);
    Q_EMIT player->positionChanged(milliseconds(1000));
    EXPECT_EQ(controller->consecutiveFailures(), 0);
}

// A duration of 0 is not taken as real. The first real one is cut to whole seconds, so 215'800 ms
// is stored as 215 and not rounded to 216. A later report of 100'000 ms changes the controller's
// duration but leaves the track's stored value alone.
TEST_F(EngineErrors, FirstRealDurationIsStoredOnceOnTheTrack) {
    play(deviceTrack("device_1", mediaFile("a.mp3")));
    Q_EMIT player->durationChanged(milliseconds(0));
    EXPECT_EQ(controller->queue().first().durationSeconds(), 0);
    Q_EMIT player->durationChanged(milliseconds(215'800));
    EXPECT_EQ(controller->queue().first().durationSeconds(), 215);
    Q_EMIT player->durationChanged(milliseconds(100'000));
    EXPECT_EQ(controller->queue().first().durationSeconds(), 215);
    EXPECT_EQ(controller->duration(), milliseconds(100'000));
}

TEST_F(EngineErrors, VideoTracksReportDecidesWhetherThereIsAPicture) {
    // "auto" and "no" are choices and not tracks, so a list of just these two means no picture;
    // the extra "1" stands for a real video track.
    Q_EMIT player->videoTracksChanged({"auto", "no"});
    EXPECT_FALSE(controller->currentStreamHasVideo());
    Q_EMIT player->videoTracksChanged({"auto", "no", "1"});
    EXPECT_TRUE(controller->currentStreamHasVideo());
}

} // namespace
