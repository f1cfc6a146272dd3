#include "controller/app_controller.h"

#include <utility>

#include <qcoro/qcorofuture.h>

#include "core/detached_task.h"
#include "sound/effective_gains.h"
#include "sound/filter_chain.h"

namespace velmora {

double AppController::effectiveBass() const { return ::velmora::effectiveBass(m_sound); }
double AppController::effectiveMid() const { return ::velmora::effectiveMid(m_sound); }
double AppController::effectiveDriver() const { return ::velmora::effectiveDriver(m_sound); }
double AppController::effectiveTreble() const { return ::velmora::effectiveTreble(m_sound); }

// A fader drag asks for a write on every movement, faster than the engine
// takes three property writes. Calls that come while a write is under way
// share one write after it, which reads the settings only when it starts: the
// engine still ends with the newest settings, and a drag costs a write per
// engine round trip instead of one per movement.
QCoro::Task<> AppController::_applyEqualizerToPlayer() {
    if (!m_writingEqualizer) {
        co_await _writeEqualizer(nullptr);
        co_return;
    }
    if (!m_equalizerWaiting) {
        m_equalizerWaiting = std::make_unique<QPromise<void>>();
        m_equalizerWaiting->start();
    }
    // Also ends, cancelled, when the controller goes first.
    QFuture<void> written = m_equalizerWaiting->future();
    co_await written;
}

QCoro::Task<> AppController::_writeEqualizer(std::unique_ptr<QPromise<void>> written) {
    QPointer<AppController> self(this);
    m_writingEqualizer = true;
    try {
        co_await _applyEqualizerSteps();
    } catch (const std::exception&) {
        // Sound settings fail silently: the engine keeps what it had accepted.
    }
    if (!self) co_return;
    m_writingEqualizer = false;
    if (written) written->finish();
    if (m_equalizerWaiting) detach(_writeEqualizer(std::exchange(m_equalizerWaiting, nullptr)), "equalizer write");
}

QCoro::Task<> AppController::_applyEqualizerSteps() {
    QPointer<AppController> self(this);
    if (!m_player) co_return;
    const double level = engineVolumePercent(m_volume, m_isMuted, m_sound.preampGain);
    QCoro::Task<> settingVolume = m_player->setVolume(level);
    co_await settingVolume;
    if (!self || !m_player) co_return;
    try {
        QCoro::Task<> selectingVideo = m_player->setEngineProperty(QStringLiteral("vid"), QStringLiteral("auto"));
        co_await selectingVideo;
    } catch (const std::exception&) {
        // Without a picture track the chain still matters.
    }
    if (!self || !m_player) co_return;
    // The chain is built only now, so the last call to write it carries the newest settings.
    const QString chain = m_sound.eqActive ? buildFilterChain(m_sound) : QString();
    QCoro::Task<> settingChain = m_player->setEngineProperty(QStringLiteral("af"), chain);
    co_await settingChain;
}

} // namespace velmora
