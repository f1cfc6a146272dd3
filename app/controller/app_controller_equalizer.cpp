#include "controller/app_controller.h"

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
