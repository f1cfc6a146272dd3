#include <QMutex>
#include <QSemaphore>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sound/sound_settings_writer.h"
#include "support/event_loop.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// A store whose first write holds until the test lets it go, and which
// remembers the bass gain of every write it was given.
struct HeldStore {
    QSemaphore firstWriteStarted;
    QSemaphore releaseFirstWrite;
    QMutex guard;
    std::vector<double> written;

    SoundSettingsWriter::Write write() {
        return [this](const EqualizerSettings& settings) {
            bool first = false;
            {
                QMutexLocker lock(&guard);
                first = written.empty();
                written.push_back(settings.bassGain);
            }
            if (first) {
                firstWriteStarted.release();
                releaseFirstWrite.acquire();
            }
        };
    }
    std::vector<double> writes() {
        QMutexLocker lock(&guard);
        return written;
    }
};

EqualizerSettings withBass(double gain) {
    EqualizerSettings settings;
    settings.bassGain = gain;
    return settings;
}

TEST(SoundSettingsWriter, SavesAskedForDuringAWriteBecomeOneWriteOfTheNewest) {
    HeldStore store;
    SoundSettingsWriter writer(store.write());
    std::vector<QFuture<void>> saves{writer.save(withBass(1))};
    ASSERT_TRUE(store.firstWriteStarted.tryAcquire(1, 5000));
    for (int gain = 2; gain <= 40; ++gain) saves.push_back(writer.save(withBass(gain)));
    EXPECT_FALSE(saves.back().isFinished());

    store.releaseFirstWrite.release();
    ASSERT_TRUE(spinUntil([&] { return saves.back().isFinished(); }));
    EXPECT_EQ(store.writes(), (std::vector<double>{1, 40}));
    for (const QFuture<void>& save : saves) EXPECT_TRUE(save.isFinished());

    // Once idle, the next save is written on its own.
    QFuture<void> later = writer.save(withBass(-3));
    ASSERT_TRUE(spinUntil([&] { return later.isFinished(); }));
    EXPECT_EQ(store.writes(), (std::vector<double>{1, 40, -3}));
}

TEST(SoundSettingsWriter, EndingTheWriterLosesNothingAskedFor) {
    HeldStore store;
    auto writer = std::make_unique<SoundSettingsWriter>(store.write());
    QFuture<void> first = writer->save(withBass(1));
    ASSERT_TRUE(store.firstWriteStarted.tryAcquire(1, 5000));
    writer->save(withBass(2));
    QFuture<void> last = writer->save(withBass(3));

    // The program ends before the event loop hears of the first write's end.
    store.releaseFirstWrite.release();
    writer.reset();
    EXPECT_EQ(store.writes(), (std::vector<double>{1, 3}));
    EXPECT_TRUE(first.isFinished());
    EXPECT_TRUE(last.isFinished());
}

} // namespace
