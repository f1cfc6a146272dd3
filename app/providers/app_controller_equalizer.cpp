#include "providers/app_controller.h"

#include "sound/effective_gains.h"
#include "sound/filter_chain.h"

namespace velmora {

double AppController::effectiveBass() const { return ::velmora::effectiveBass(m_sound); }
double AppController::effectiveMid() const { return ::velmora::effectiveMid(m_sound); }
double AppController::effectiveDriver() const { return ::velmora::effectiveDriver(m_sound); }
double AppController::effectiveTreble() const { return ::velmora::effectiveTreble(m_sound); }

QCoro::Task<> AppController::_applyEqualizerToPlayer() {
    try {
        co_await _applyEqualizerSteps();
    } catch (const std::exception&) {
        // Sound settings fail silently: the engine keeps what it had accepted.
    }
}

QCoro::Task<> AppController::_applyEqualizerSteps() {
    QPointer<AppController> self(this);
    if (!m_player) co_return;
    co_await m_player->setVolume(engineVolumePercent(m_volume, m_isMuted, m_sound.preampGain));
    if (!self || !m_player) co_return;
    try {
        co_await m_player->setEngineProperty(QStringLiteral("vid"), QStringLiteral("auto"));
    } catch (const std::exception&) {
        // Without a picture track the chain still matters.
    }
    if (!self || !m_player) co_return;
    // The chain is built only now, so the last call to write it carries the newest settings.
    co_await m_player->setEngineProperty(QStringLiteral("af"), m_sound.eqActive ? buildFilterChain(m_sound) : QString());
}

} // namespace velmora
