/*
 * Checks how the queue and its current index change, both on user requests (play, skip, remove,
 * clear) and when the player reports that a track has ended. A change of track ends in a load, so
 * the tests read the outcome from the current index and from the player's command log, which is
 * cleared before an exact comparison. The later tests deal with completion reports: the player may
 * repeat them for one end, and a short track may bring a genuine new end just as quickly. What
 * tells the two apart is whether a new load or a replay came in between, together with a minimum
 * gap in time.
 */
#include <gtest/gtest.h>

#include "support/controller_fixture.h"

using namespace velmora;
using namespace velmora::testing;
using std::chrono::milliseconds;

namespace {

class Queue : public ControllerFixture {
protected:
    // Numbers ids and files from 0, so an entry's number equals its index. A second call gives the
    // same ids again, so a shorter list made later overlaps the earlier one.
    QList<Track> tracks(int count) {
        QList<Track> list;
        for (int i = 0; i < count; ++i) {
            list << deviceTrack(QStringLiteral("device_%1").arg(i), mediaFile(QStringLiteral("t%1.mp3").arg(i)),
                                QStringLiteral("Pista %1").arg(i));
        }
        return list;
    }
    QStringList queueIds() const {
        QStringList ids;
        for (const Track& track : controller->queue()) ids << track.id();
        return ids;
    }
};

TEST_F(Queue, PlayingFromAListMakesItTheQueue) {
    const QList<Track> list = tracks(4);
    play(list.at(2), list);
    EXPECT_EQ(controller->queue().size(), 4);
    EXPECT_EQ(controller->currentIndex(), 2);
    EXPECT_EQ(controller->playRequestCount(), 1);
    EXPECT_EQ(controller->videoDisplayMode(), VideoDisplayMode::Expanded);
}

// The chosen track is put at index 0 and the list keeps its order behind it, so three entries
// become four.
TEST_F(Queue, TrackMissingFromItsListGoesInFront) {
    const QList<Track> list = tracks(3);
    const Track outsider = deviceTrack("device_x", mediaFile("x.mp3"));
    play(outsider, list);
    EXPECT_EQ(queueIds(), (QStringList{"device_x", "device_0", "device_1", "device_2"}));
    EXPECT_EQ(controller->currentIndex(), 0);
}

// Without a list the queue is kept. A track already in it is found and made current, so the size
// stays 3; an unknown one is appended and becomes current at index 3.
TEST_F(Queue, PlayingWithAnEmptyListJumpsToTheQueuedEntryOrAppends) {
    const QList<Track> list = tracks(3);
    play(list.at(0), list);
    play(list.at(1));
    EXPECT_EQ(queueIds().size(), 3);
    EXPECT_EQ(controller->currentIndex(), 1);
    play(deviceTrack("device_new", mediaFile("new.mp3")));
    EXPECT_EQ(queueIds().last(), "device_new");
    EXPECT_EQ(controller->currentIndex(), 3);
}

TEST_F(Queue, NextWrapsAroundAndShuffleNeverRepeatsTheCurrentEntry) {
    const QList<Track> list = tracks(3);
    play(list.at(2), list);
    QCoro::waitFor(controller->skipNext());
    EXPECT_EQ(controller->currentIndex(), 0) << "next from the last entry plays the first";

    const QList<Track> pair = tracks(2);
    play(pair.at(0), pair);
    controller->toggleShuffle();
    // With two entries, a random pick that included the current one would stay put about half the
    // time; five skips make it unlikely that this goes unnoticed.
    for (int i = 0; i < 5; ++i) {
        const int before = controller->currentIndex();
        QCoro::waitFor(controller->skipNext());
        EXPECT_NE(controller->currentIndex(), before);
    }
}

// At 3 s previous leaves entry 0 and wraps round to 2. At exactly 4 s it restarts the track, and
// the log shows a lone seek with no reload.
TEST_F(Queue, PreviousRestartsAfterFourSeconds) {
    const QList<Track> list = tracks(3);
    play(list.at(0), list);
    ControllerTestAccess::setPosition(*controller, milliseconds(3000));
    QCoro::waitFor(controller->skipPrevious());
    EXPECT_EQ(controller->currentIndex(), 2) << "at 3 s previous goes to the last entry";

    ControllerTestAccess::setPosition(*controller, milliseconds(4000));
    player->commands.clear();
    QCoro::waitFor(controller->skipPrevious());
    EXPECT_EQ(controller->currentIndex(), 2);
    EXPECT_EQ(player->commands, QStringList{"seek 0"});
}

TEST_F(Queue, ASeekTheEngineRefusesIsNoFailure) {
    const QList<Track> list = tracks(2);
    play(list.at(0), list);
    // From here on the player fails seek commands. waitFor would pass an exception from the task
    // on to the test, so the controller has to absorb it.
    player->refusesSeeking = true;
    EXPECT_NO_THROW(QCoro::waitFor(controller->seek(milliseconds(2000))));
    ControllerTestAccess::setPosition(*controller, milliseconds(5000));
    EXPECT_NO_THROW(QCoro::waitFor(controller->skipPrevious())) << "previous restarts the track by the same seek";
    // Both seeks did reach the player, so the calls above stayed quiet after a refusal and not
    // because nothing was sent.
    EXPECT_EQ(player->commands.filter("seek").size(), 2);
}

TEST_F(Queue, RemovingAndClearingKeepTheCurrentTrack) {
    const QList<Track> list = tracks(5);
    play(list.at(2), list);
    controller->removeFromQueueAt(2);
    EXPECT_EQ(controller->queue().size(), 5) << "the current entry cannot be removed";
    // Removing an entry before the current one shifts the index from 2 to 1, so that it still
    // points at device_2.
    controller->removeFromQueueAt(0);
    EXPECT_EQ(controller->currentIndex(), 1);
    EXPECT_EQ(controller->queue().at(1).id(), "device_2");
    // An index beyond the end is ignored, so the queue keeps the four entries left by the removal
    // above.
    controller->removeFromQueueAt(9);
    EXPECT_EQ(controller->queue().size(), 4);

    controller->clearQueue();
    EXPECT_EQ(queueIds(), QStringList{"device_2"});
    EXPECT_EQ(controller->currentIndex(), 0);
}

TEST_F(Queue, AddingToAnEmptyQueueMakesItCurrentWithoutPlaying) {
    controller->addToQueue(tracks(1).first());
    EXPECT_EQ(controller->currentIndex(), 0);
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(Queue, PlayPauseWithNothingCurrentAndNoLibraryDoesNothing) {
    QCoro::waitFor(controller->togglePlayPause());
    EXPECT_TRUE(player->commands.isEmpty());
    // An index of -1 means that no entry is current.
    EXPECT_EQ(controller->currentIndex(), -1);
}

TEST_F(Queue, LoopModeCyclesOffAllOne) {
    controller->cycleLoopMode();
    EXPECT_EQ(controller->loopMode(), LoopMode::All);
    controller->cycleLoopMode();
    EXPECT_EQ(controller->loopMode(), LoopMode::One);
    controller->cycleLoopMode();
    EXPECT_EQ(controller->loopMode(), LoopMode::Off);
}

TEST_F(Queue, EndOfTheLastTrackFollowsTheRepeatMode) {
    struct Case {
        LoopMode mode;
        bool shuffle;
        int expectedIndex;
        QStringList expectedCommands;
    };
    // Shuffle is on in two cases to show that it does not change the outcome: repeat all goes from
    // the last entry to the first, and repeat one stays on the same track. The empty command list
    // of repeat all is not compared, as that case checks the opened file instead.
    const QList<Case> cases{
        {LoopMode::Off, false, 2, {"seek 0", "pause"}},
        {LoopMode::All, true, 0, {}},
        {LoopMode::One, true, 2, {"seek 0", "play"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(enumText(c.mode).toStdString());
        const QList<Track> list = tracks(3);
        play(list.at(2), list);
        while (controller->loopMode() != c.mode) controller->cycleLoopMode();
        if (controller->shuffleEnabled() != c.shuffle) controller->toggleShuffle();
        player->commands.clear();
        spinFor(milliseconds(210)); // clear of the previous end's guard
        player->reportCompleted(true);
        spinFor(milliseconds(20));
        player->reportCompleted(false);

        EXPECT_EQ(controller->currentIndex(), c.expectedIndex);
        if (c.mode == LoopMode::All) {
            EXPECT_EQ(opened(), QStringList{list.at(0).localFilePath().value()});
        } else {
            EXPECT_EQ(player->commands, c.expectedCommands);
        }
        if (c.mode == LoopMode::Off) {
            EXPECT_FALSE(controller->isPlaying());
            EXPECT_EQ(controller->position(), milliseconds(0));
        }
    }
}

TEST_F(Queue, RepeatedReportsOfOneEndCountOnce) {
    const QList<Track> list = tracks(4);
    play(list.at(0), list);
    // Around the reload: the next track is still opening when the report comes again.
    player->hold("open " + list.at(1).localFilePath().value());
    // The first report moves the queue on to entry 1, whose opening is held. The false and true
    // that follow still belong to the end of entry 0, so the index must stay at 1 and not reach 2.
    player->reportCompleted(true);
    spinFor(milliseconds(50));
    player->reportCompleted(false);
    player->reportCompleted(true);
    spinFor(milliseconds(20));
    player->releaseHeld();
    spinFor(milliseconds(20));
    EXPECT_EQ(controller->currentIndex(), 1);

    // At the end of the queue the track stays loaded: a report 50 ms after the first is a repeat.
    play(list.at(3), list);
    player->commands.clear();
    player->reportCompleted(true);
    spinFor(milliseconds(50));
    player->reportCompleted(false);
    player->reportCompleted(true);
    spinFor(milliseconds(20));
    // A second accepted end would add another "seek 0" and "pause" to the log.
    EXPECT_EQ(player->commands, (QStringList{"seek 0", "pause"}));
}

// A short track's end comes soon after the previous one, or even before its load
// has settled; either way the queue moves on, once.
TEST_F(Queue, EndOfANewlyLoadedShortTrackAlwaysCounts) {
    // The short test timings are kept except for the completion gap, which gets its standard
    // length so that the ends reported below fall inside it. They have to count anyway, because a
    // new track was loaded in between.
    ControllerTiming timing = fastTiming();
    timing.minimumCompletionGap = standardTiming().minimumCompletionGap;
    controller->setTiming(timing);
    const QList<Track> list = tracks(5);
    // Waits for the index and for the end of the load, as the index moves while the new track is
    // still loading. It gives up after 500 ms and returns false.
    const auto settledAt = [&](int index) {
        return spinUntil([&] { return controller->currentIndex() == index && !controller->isLoadingTrack(); },
                         milliseconds(500));
    };

    play(list.at(0), list);
    player->reportCompleted(true);
    ASSERT_TRUE(settledAt(1));
    player->reportCompleted(true); // a track of one second, well within the gap
    ASSERT_TRUE(settledAt(2));

    player->hold("vid"); // the load of the next track settles slowly
    player->reportCompleted(true);
    // Four openings mean that entry 3 has been opened, while the held command keeps its load from
    // settling. The next report therefore comes before the load is finished.
    ASSERT_TRUE(spinUntil([&] { return controller->currentIndex() == 3 && opened().size() == 4; }));
    player->reportCompleted(true);
    player->releaseHeld();
    EXPECT_TRUE(settledAt(4));
    // Gives a surplus advance time to show; from entry 4 it would wrap round to 0.
    spinFor(milliseconds(30));
    EXPECT_EQ(controller->currentIndex(), 4) << "one end moves the queue on once";
}

// Repeat one seeks back and plays without a new load, so here the replay itself has to make the
// next end count, even within the standard gap.
TEST_F(Queue, ShortTrackOnRepeatOneReplaysAtEveryEnd) {
    ControllerTiming timing = fastTiming();
    timing.minimumCompletionGap = standardTiming().minimumCompletionGap;
    controller->setTiming(timing);
    const QList<Track> list = tracks(2);
    play(list.at(0), list);
    while (controller->loopMode() != LoopMode::One) controller->cycleLoopMode();
    player->commands.clear();

    // Each round reports false and then true, as a replayed track does when it ends again, and
    // must add exactly one "seek 0" and one "play".
    for (int end = 0; end < 2; ++end) {
        player->reportCompleted(false);
        player->reportCompleted(true);
        spinFor(milliseconds(20));
    }
    EXPECT_EQ(player->commands, (QStringList{"seek 0", "play", "seek 0", "play"}));
    EXPECT_EQ(controller->currentIndex(), 0);
}

} // namespace
