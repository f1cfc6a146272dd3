/*
 * Keeps at most one write on the pool and one set of settings waiting behind it. Saving fills the
 * waiting slot, starting a write moves it to the writing slot, and the watcher's signal empties
 * that slot and starts the next round.
 */
#include "sound/sound_settings_writer.h"

#include <QtConcurrent>

#include <utility>

namespace velmora {

SoundSettingsWriter::SoundSettingsWriter(Write write, QObject* parent) : QObject(parent), m_write(std::move(write)) {
    connect(&m_writingWatcher, &QFutureWatcher<void>::finished, this, &SoundSettingsWriter::finishWrite);
}

SoundSettingsWriter::~SoundSettingsWriter() {
    m_writingWatcher.waitForFinished();
    if (m_writingWritten) m_writingWritten->finish();
    if (m_waiting) {
        m_write(*m_waiting);
        m_waitingWritten->finish();
    }
}

QFuture<void> SoundSettingsWriter::save(const EqualizerSettings& settings) {
    m_waiting = settings;
    if (!m_waitingWritten) {
        m_waitingWritten = std::make_unique<QPromise<void>>();
        m_waitingWritten->start();
    }
    // Taken before the write starts, because startNextWrite moves the promise out of
    // m_waitingWritten.
    QFuture<void> written = m_waitingWritten->future();
    if (!m_writingWritten) startNextWrite();
    return written;
}

void SoundSettingsWriter::startNextWrite() {
    m_writingWritten = std::move(m_waitingWritten);
    m_writingWatcher.setFuture(
        QtConcurrent::run([write = m_write, settings = *std::exchange(m_waiting, std::nullopt)] { write(settings); }));
}

void SoundSettingsWriter::finishWrite() {
    // The slot is emptied before finishing, so a continuation that calls save() at once can start
    // a write itself.
    std::exchange(m_writingWritten, nullptr)->finish();
    if (m_waiting) startNextWrite();
}

} // namespace velmora
