/*
 * Changes the sound settings in m_sound, sends them to the engine and stores them. The setters,
 * toggles and resetEqualizer build a small function that edits an EqualizerSettings in place and
 * give it to _changeSound, which runs it, waits for the engine write, waits for the save and then
 * notifies the listeners. setEqPreset edits m_sound itself and starts both writes without waiting.
 * A coroutine that needs the controller after a wait checks a QPointer first, since the controller
 * may be gone by then.
 */
#include "controller/app_controller.h"

#include <QtConcurrent>

#include <cmath>

#include <qcoro/qcorofuture.h>

#include "core/detached_task.h"
#include "sound/console_presets.h"

namespace velmora {

namespace {

// Written into eqPresetName as they stand, the same field that takes the name given to
// setEqPreset.
const QString kCustomPreset = QStringLiteral("Personalizado");
const QString kAutomaticPreset = QStringLiteral("Auto-Ajuste Inteligente");
const QString kFlatPreset = QStringLiteral("Plano / Estudio");

// Used on both sides of zero: the four faders run from -12 to 12.
constexpr double kFaderLimit = 12.0;
constexpr double kPreampMin = 1.0;
constexpr double kPreampMax = 2.0;
constexpr double kTamboraGainMax = 70.0;

// The three number changes below ignore a number that is not finite: NaN
// passes std::clamp untouched, and neither it nor an infinity means anything
// to the engine or the store.

// A fader or the preamp moved by hand: the settings are no longer any preset.
auto customFader(double EqualizerSettings::*field, double value, double low, double high) {
    // Captured by value, because the function outlives the setter's arguments.
    return [=](EqualizerSettings& s) {
        // Returning before the name is touched keeps the current preset when the number is
        // refused. _changeSound still writes, saves and notifies after that.
        if (!std::isfinite(value)) return;
        s.*field = std::clamp(value, low, high);
        s.eqPresetName = kCustomPreset;
    };
}

// Clamps like customFader but leaves eqPresetName alone, so these values can move without the
// settings turning into the custom preset.
auto setWithin(double EqualizerSettings::*field, double value, double low, double high) {
    return [=](EqualizerSettings& s) {
        if (std::isfinite(value)) s.*field = std::clamp(value, low, high);
    };
}

// The console's controls keep these within their ranges.
auto setAsGiven(double EqualizerSettings::*field, double value) {
    return [=](EqualizerSettings& s) {
        if (std::isfinite(value)) s.*field = value;
    };
}

// Reads the flag when the function runs, not when the toggle builds it, so two quick toggles
// cancel out.
auto flip(bool EqualizerSettings::*field) {
    return [=](EqualizerSettings& s) { s.*field = !(s.*field); };
}

} // namespace

QCoro::Task<> AppController::_loadEqualizerSettings() {
    // The file is read on a worker thread; until then the construction values hold.
    QPointer<AppController> self(this);
    // The worker gets copies of the store and the settings, so it never reads the controller,
    // which may change or be destroyed while the file is read.
    const SoundSettingsStore store = m_soundStore;
    // The load starts from the values in use: a field that store.load leaves alone keeps its
    // present value.
    const EqualizerSettings current = m_sound;
    QFuture<EqualizerSettings> reading = QtConcurrent::run([store, current] {
        EqualizerSettings settings = current;
        store.load(settings);
        return settings;
    });
    const EqualizerSettings loaded = co_await reading;
    if (self) m_sound = loaded;
}

QCoro::Task<> AppController::_saveEqualizerSettings() {
    // Written off the UI thread; a failed write is not the user's concern: the
    // settings in use stay as they are.
    QFuture<void> written = m_soundWriter->save(m_sound);
    co_await written;
}

// The change is taken by value so that the coroutine owns it. QCoro tasks start at once, so
// m_sound is already edited when the setter returns its task.
QCoro::Task<> AppController::_changeSound(std::function<void(EqualizerSettings&)> change) {
    QPointer<AppController> self(this);
    change(m_sound);
    // An exception from the engine steps is caught in _writeEqualizer, so the settings are still
    // saved when the engine refuses them.
    co_await _applyEqualizerToPlayer();
    if (!self) co_return;
    // Reads m_sound after the engine wait, so the save also carries changes made in the meantime.
    co_await _saveEqualizerSettings();
    if (self) notifyListeners();
}

// A gain of 15 is stored as 12 and one of -20 as -12; both mark the settings as custom.
QCoro::Task<> AppController::setBassGain(double gain) {
    return _changeSound(customFader(&EqualizerSettings::bassGain, gain, -kFaderLimit, kFaderLimit));
}
QCoro::Task<> AppController::setMidGain(double gain) {
    return _changeSound(customFader(&EqualizerSettings::midGain, gain, -kFaderLimit, kFaderLimit));
}
QCoro::Task<> AppController::setDriverGain(double gain) {
    return _changeSound(customFader(&EqualizerSettings::driverGain, gain, -kFaderLimit, kFaderLimit));
}
QCoro::Task<> AppController::setTrebleGain(double gain) {
    return _changeSound(customFader(&EqualizerSettings::trebleGain, gain, -kFaderLimit, kFaderLimit));
}
QCoro::Task<> AppController::setPreampGain(double gain) {
    return _changeSound(customFader(&EqualizerSettings::preampGain, gain, kPreampMin, kPreampMax));
}

// No negative gain is kept: -5 becomes 0 and 90 becomes 70.
QCoro::Task<> AppController::setTamboraGolpeGain(double gain) {
    return _changeSound(setWithin(&EqualizerSettings::tamboraGolpeGain, gain, 0.0, kTamboraGainMax));
}
QCoro::Task<> AppController::setTamboraPaloGain(double gain) {
    return _changeSound(setWithin(&EqualizerSettings::tamboraPaloGain, gain, 0.0, kTamboraGainMax));
}
QCoro::Task<> AppController::setZoomSubDepth(double depth) {
    return _changeSound(setAsGiven(&EqualizerSettings::zoomSubDepth, depth));
}
QCoro::Task<> AppController::setZoomDrive(double drive) {
    return _changeSound(setAsGiven(&EqualizerSettings::zoomDrive, drive));
}
// An int cannot be NaN or infinite, so this needs no finite check.
QCoro::Task<> AppController::setZoomDiModel(int model) {
    return _changeSound([model](EqualizerSettings& s) { s.zoomDiModel = model; });
}

QCoro::Task<> AppController::toggleEqActive() { return _changeSound(flip(&EqualizerSettings::eqActive)); }
QCoro::Task<> AppController::toggleAutoConsole() {
    return _changeSound([](EqualizerSettings& s) {
        s.autoConsole = !s.autoConsole;
        // Only switching on renames the preset; switching off leaves the name that is there.
        if (s.autoConsole) s.eqPresetName = kAutomaticPreset;
    });
}
QCoro::Task<> AppController::toggleAutoGainEnhancer() {
    return _changeSound(flip(&EqualizerSettings::autoGainEnhancer));
}
QCoro::Task<> AppController::toggleChucheroFilter() { return _changeSound(flip(&EqualizerSettings::chucheroFilter)); }
QCoro::Task<> AppController::toggleBassBlastMode() { return _changeSound(flip(&EqualizerSettings::bassBlastMode)); }
QCoro::Task<> AppController::toggleVocalPunchMode() { return _changeSound(flip(&EqualizerSettings::vocalPunchMode)); }
QCoro::Task<> AppController::toggleTweeterAirMode() { return _changeSound(flip(&EqualizerSettings::tweeterAirMode)); }
QCoro::Task<> AppController::toggleZoomBassContour() { return _changeSound(flip(&EqualizerSettings::zoomBassContour)); }
QCoro::Task<> AppController::toggleZoomBassSustain() { return _changeSound(flip(&EqualizerSettings::zoomBassSustain)); }
QCoro::Task<> AppController::toggleTamboraPunch() { return _changeSound(flip(&EqualizerSettings::tamboraPunch)); }
QCoro::Task<> AppController::toggleTamboraAntiMud() { return _changeSound(flip(&EqualizerSettings::tamboraAntiMud)); }
QCoro::Task<> AppController::toggleTamboraSnap() { return _changeSound(flip(&EqualizerSettings::tamboraSnap)); }

// Fields not listed keep their values: eqActive, autoGainEnhancer, the zoom settings, both tambora
// gains, tamboraAntiMud and tamboraSnap.
QCoro::Task<> AppController::resetEqualizer() {
    return _changeSound([](EqualizerSettings& s) {
        s.bassGain = s.midGain = s.driverGain = s.trebleGain = 0.0;
        s.preampGain = 1.0;
        s.autoConsole = s.chucheroFilter = s.bassBlastMode = s.vocalPunchMode = s.tweeterAirMode = s.tamboraPunch =
            false;
        s.eqPresetName = kFlatPreset;
    });
}

void AppController::setEqPreset(const QString& name) {
    // The name is set before the lookup, so it is kept even when applyConsolePreset returns
    // nothing; the other settings then stay as they were.
    m_sound.eqPresetName = name;
    if (std::optional<EqualizerSettings> preset = applyConsolePreset(name, m_sound)) m_sound = *preset;
    // Neither is waited for: a quick run of chip taps leaves the newest values in both.
    detach(_applyEqualizerToPlayer(), "preset apply");
    detach(_saveEqualizerSettings(), "preset save");
    notifyListeners();
}

} // namespace velmora
