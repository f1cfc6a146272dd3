/*
 * Handles the volume level, mute, fades around play and pause, and the sleep timer. Lasting volume
 * changes go through _applyEqualizerToPlayer, which combines level, mute and preamp; fades send
 * passing levels straight to the engine and leave m_volume alone. Each fade takes a new number
 * from m_loadGeneration and stops once that number has moved on, so a pause ends a running fade-in
 * and the other way round. The sleep timer counts down in ticks and then pauses the player.
 */
#include "controller/app_controller.h"

#include <QTimer>
#include <cmath>

#include "core/detached_task.h"
#include "core/timed_wait.h"

namespace velmora {

namespace {

constexpr double kVolumeStep = 0.05;
constexpr double kDefaultVolume = 0.85;
// A remembered level this low would unmute into near silence.
constexpr double kLowestRestorableVolume = 0.05;
// With the standard timing the fade-in takes about 380 ms (10 steps of 38) and the fade-out 700 ms
// (14 of 50).
constexpr int kFadeInSteps = 10;
constexpr int kFadeOutSteps = 14;

double clampUnit(double value) { return std::clamp(value, 0.0, 1.0); }

// Whole percent, halves away from zero.
double roundToPercent(double value) { return std::round(value * 100.0) / 100.0; }

} // namespace

double AppController::effectiveVolume() const { return m_isMuted ? 0.0 : clampUnit(m_volume); }

QCoro::Task<> AppController::setVolume(double volume) {
    // No clamp holds NaN back, and a fade from it would reach the engine.
    if (!std::isfinite(volume)) co_return;
    const double level = clampUnit(volume);
    m_volume = level;
    if (level > 0) {
        m_isMuted = false;
        m_volumeBeforeMute = level;
    } else {
        // m_volumeBeforeMute is not touched at zero, so toggleMute can bring back the last audible
        // level.
        m_isMuted = true;
    }
    QPointer<AppController> self(this);
    co_await _applyEqualizerToPlayer();
    if (self) notifyListeners();
}

QCoro::Task<> AppController::increaseVolume() {
    m_isMuted = false;
    // Rounding keeps repeated steps on whole percents instead of gathering floating-point error.
    co_await setVolume(roundToPercent(clampUnit(m_volume + kVolumeStep)));
}

// From 0.03 the clamp gives 0, and setVolume then mutes.
QCoro::Task<> AppController::decreaseVolume() { co_await setVolume(roundToPercent(clampUnit(m_volume - kVolumeStep))); }

QCoro::Task<> AppController::toggleMute() {
    // A volume of zero counts as muted, so the toggle then restores sound.
    if (!m_isMuted && m_volume != 0) {
        m_volumeBeforeMute = m_volume;
        m_isMuted = true;
        m_volume = 0;
        QPointer<AppController> self(this);
        co_await _applyEqualizerToPlayer();
        if (self) notifyListeners();
        co_return;
    }
    m_isMuted = false;
    // A remembered 0.05 comes back as 0.85, while 0.06 comes back as it was.
    co_await setVolume(m_volumeBeforeMute <= kLowestRestorableVolume ? kDefaultVolume : m_volumeBeforeMute);
}

QCoro::Task<> AppController::_sendEngineVolume(double level) {
    if (m_player) co_await m_player->setVolume(clampUnit(level) * 100.0);
}

QCoro::Task<bool> AppController::_delay(std::chrono::milliseconds span) { return timedWait(this, span); }

QCoro::Task<> AppController::playSmoothly() {
    // The restored track is opened first; its load comes back here to fade in.
    if (m_resumeAt) {
        co_await _resumeRestoredTrack();
        co_return;
    }
    // Makes any fade still running stop at its next check.
    const int generation = ++m_loadGeneration;
    const double target = effectiveVolume();
    // Starts at 8% of the target but never under 0.04: a target of 0.85 starts at 0.068, one of
    // 0.3 at 0.04.
    const double start = std::clamp(0.08 * target, 0.04, 1.0);
    bool started = true;
    try {
        co_await _sendEngineVolume(start);
        if (m_player) co_await m_player->play();
    } catch (const std::exception&) {
        started = false;
    }
    for (int step = 1; started && step <= kFadeInSteps; ++step) {
        // A false result ends the fade before any member is read again.
        if (!co_await _delay(m_timing.fadeInStep)) co_return;
        if (m_loadGeneration != generation) co_return;
        const double fraction = double(step) / kFadeInSteps;
        try {
            // Squaring makes the rise slow at first: halfway through the steps, only a quarter of
            // the gap is covered.
            co_await _sendEngineVolume(start + fraction * fraction * (target - start));
        } catch (const std::exception&) {
            // One lost step is inaudible; the fade goes on.
        }
    }
    if (m_loadGeneration != generation) co_return;
    try {
        // Sent even when starting failed, so the engine is not left at the low starting level.
        co_await _sendEngineVolume(target);
    } catch (const std::exception&) {
    }
}

QCoro::Task<> AppController::pauseSmoothly() {
    const int generation = ++m_loadGeneration;
    const double start = effectiveVolume();
    for (int step = 1; step <= kFadeOutSteps; ++step) {
        if (m_loadGeneration != generation) co_return;
        // Falls fast, then gently: step 7 of 14 leaves a quarter of the level, step 14 leaves
        // silence.
        const double remaining = 1.0 - double(step) / kFadeOutSteps;
        try {
            co_await _sendEngineVolume(remaining * remaining * start);
        } catch (const std::exception&) {
        }
        if (!co_await _delay(m_timing.fadeOutStep)) co_return;
    }
    // A play or load begun during the last delay must not be paused by this older fade.
    if (m_loadGeneration != generation) co_return;
    try {
        if (m_player) co_await m_player->pause();
        // Back at the normal level, so the next resume or load does not start silent.
        co_await _sendEngineVolume(start);
    } catch (const std::exception&) {
    }
}

void AppController::_cancelSleepTimer() {
    if (!m_sleepTimer) return;
    m_sleepTimer->stop();
    // Deleted later because this can run inside the timer's own timeout signal.
    m_sleepTimer->deleteLater();
    m_sleepTimer = nullptr;
}

void AppController::setSleepTimer(std::optional<std::chrono::seconds> duration) {
    _cancelSleepTimer();
    // No duration, or one under a second, switches the timer off.
    if (!duration || duration->count() < 1) {
        m_sleepTimerRemaining.reset();
        notifyListeners();
        return;
    }
    m_sleepTimerRemaining = *duration;
    notifyListeners();
    m_sleepTimer = new QTimer(this);
    // The countdown counts ticks, not clock time, so the drift of a coarse timer would add up.
    m_sleepTimer->setTimerType(Qt::PreciseTimer);
    connect(m_sleepTimer, &QTimer::timeout, this, &AppController::_onSleepTimerTick);
    m_sleepTimer->start(m_timing.sleepTimerTick);
}

void AppController::_onSleepTimerTick() {
    if (!m_sleepTimerRemaining) {
        _cancelSleepTimer();
        return;
    }
    const auto seconds = m_sleepTimerRemaining->count();
    // A duration of 3 goes to 2, then 1, and the third tick pauses.
    if (seconds > 1) {
        m_sleepTimerRemaining = std::chrono::seconds(seconds - 1);
    } else {
        _cancelSleepTimer();
        m_sleepTimerRemaining.reset();
        if (m_player && m_player->isPlaying()) detach(m_player->pause(), "sleep timer pause");
    }
    notifyListeners();
}

} // namespace velmora
