#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <functional>
#include <memory>
#include <optional>

#include "sound/equalizer_settings.h"

namespace velmora {

// Writes the sound settings to the preference store on a pool thread, one
// write at a time. A fader drag asks for a save on every movement, far faster
// than a file can be replaced on disk: settings that arrive while a write is
// under way wait, each newer set replacing the one waiting, and go out in the
// next write. So the store always ends with the newest settings, the window's
// thread never waits on the disk, and a drag costs a handful of writes.
class SoundSettingsWriter : public QObject {
public:
    using Write = std::function<void(const EqualizerSettings&)>;

    // `write` runs on a pool thread, never twice at once.
    explicit SoundSettingsWriter(Write write, QObject* parent = nullptr);
    // Waits for the write under way and writes what still waits, so that
    // nothing asked for is lost when the program ends.
    ~SoundSettingsWriter() override;

    // Finishes once the store holds these settings or newer ones.
    QFuture<void> save(const EqualizerSettings& settings);

private:
    void startNextWrite();
    void finishWrite();

    Write m_write;
    std::optional<EqualizerSettings> m_waiting;
    // Finished for those whose settings wait, and for those whose settings are being written.
    std::unique_ptr<QPromise<void>> m_waitingWritten;
    std::unique_ptr<QPromise<void>> m_writingWritten;
    // The write under way; it tells this object's thread that the write ended.
    // A watcher owned here stops with the writer, so no pool thread reaches
    // for a writer that is being destroyed.
    QFutureWatcher<void> m_writingWatcher;
};

} // namespace velmora
