/*
 * Passes the equalizer console's reads and writes straight to the application controller, so there
 * is no second copy of a setting to keep in step. A getter returns what the controller reports at
 * that moment. The setters and toggles, setEqPreset aside, start a controller operation and hand
 * it to detach with a label, so the caller gets no result. No body here emits a change signal;
 * calling a setter is not in itself what refreshes a binding.
 */
#include "controller/sound_state.h"

#include "controller/app_controller.h"
#include "core/detached_task.h"

namespace velmora {

// The controller goes to AreaState, and the methods below reach it through controller(), so it has
// to live as long as they can be called.
SoundState::SoundState(AppController& controller, QObject* parent) : AreaState(controller, parent) {}

bool SoundState::eqActive() const { return controller().eqActive(); }
double SoundState::preampGain() const { return controller().preampGain(); }
double SoundState::bassGain() const { return controller().bassGain(); }
double SoundState::midGain() const { return controller().midGain(); }
double SoundState::driverGain() const { return controller().driverGain(); }
double SoundState::trebleGain() const { return controller().trebleGain(); }
bool SoundState::autoConsole() const { return controller().autoConsole(); }
bool SoundState::autoGainEnhancer() const { return controller().autoGainEnhancer(); }
// autoBass and autoClarity are readable but have no toggle of their own below, unlike autoConsole
// and autoGainEnhancer.
bool SoundState::autoBass() const { return controller().autoBass(); }
bool SoundState::autoClarity() const { return controller().autoClarity(); }
bool SoundState::chucheroFilter() const { return controller().chucheroFilter(); }
bool SoundState::bassBlastMode() const { return controller().bassBlastMode(); }
bool SoundState::vocalPunchMode() const { return controller().vocalPunchMode(); }
bool SoundState::tweeterAirMode() const { return controller().tweeterAirMode(); }
int SoundState::zoomDiModel() const { return controller().zoomDiModel(); }
double SoundState::zoomSubDepth() const { return controller().zoomSubDepth(); }
double SoundState::zoomDrive() const { return controller().zoomDrive(); }
bool SoundState::zoomBassContour() const { return controller().zoomBassContour(); }
bool SoundState::zoomBassSustain() const { return controller().zoomBassSustain(); }
bool SoundState::tamboraPunch() const { return controller().tamboraPunch(); }
double SoundState::tamboraPaloGain() const { return controller().tamboraPaloGain(); }
double SoundState::tamboraGolpeGain() const { return controller().tamboraGolpeGain(); }
bool SoundState::tamboraAntiMud() const { return controller().tamboraAntiMud(); }
bool SoundState::tamboraSnap() const { return controller().tamboraSnap(); }
QString SoundState::eqPresetName() const { return controller().eqPresetName(); }
// The effective values come ready-made from the controller and are not worked out here from the
// plain gains, so a change in how they are derived does not touch this class.
double SoundState::effectiveBass() const { return controller().effectiveBass(); }
double SoundState::effectiveMid() const { return controller().effectiveMid(); }
double SoundState::effectiveDriver() const { return controller().effectiveDriver(); }
double SoundState::effectiveTreble() const { return controller().effectiveTreble(); }

// The value goes on unchanged: there is no clamping or rounding at this level, so
// setBassGain(50.0) asks the controller for exactly 50.0. The text given to detach repeats the
// called method's name; change both when copying a line.
void SoundState::setBassGain(double value) { detach(controller().setBassGain(value), "setBassGain"); }
void SoundState::setMidGain(double value) { detach(controller().setMidGain(value), "setMidGain"); }
void SoundState::setDriverGain(double value) { detach(controller().setDriverGain(value), "setDriverGain"); }
void SoundState::setTrebleGain(double value) { detach(controller().setTrebleGain(value), "setTrebleGain"); }
void SoundState::setPreampGain(double value) { detach(controller().setPreampGain(value), "setPreampGain"); }
void SoundState::setTamboraGolpeGain(double value) {
    detach(controller().setTamboraGolpeGain(value), "setTamboraGolpeGain");
}
void SoundState::setTamboraPaloGain(double value) {
    detach(controller().setTamboraPaloGain(value), "setTamboraPaloGain");
}
void SoundState::setZoomSubDepth(double value) { detach(controller().setZoomSubDepth(value), "setZoomSubDepth"); }
void SoundState::setZoomDrive(double value) { detach(controller().setZoomDrive(value), "setZoomDrive"); }
// Takes an int, unlike the gains, and passes it on with no range check.
void SoundState::setZoomDiModel(int value) { detach(controller().setZoomDiModel(value), "setZoomDiModel"); }
// A toggle carries no target value. A caller that wants a setting on, whatever it was before, has
// to read the getter first and call only when it is off.
void SoundState::toggleEqActive() { detach(controller().toggleEqActive(), "toggleEqActive"); }
void SoundState::toggleAutoConsole() { detach(controller().toggleAutoConsole(), "toggleAutoConsole"); }
void SoundState::toggleAutoGainEnhancer() { detach(controller().toggleAutoGainEnhancer(), "toggleAutoGainEnhancer"); }
void SoundState::toggleChucheroFilter() { detach(controller().toggleChucheroFilter(), "toggleChucheroFilter"); }
void SoundState::toggleBassBlastMode() { detach(controller().toggleBassBlastMode(), "toggleBassBlastMode"); }
void SoundState::toggleVocalPunchMode() { detach(controller().toggleVocalPunchMode(), "toggleVocalPunchMode"); }
void SoundState::toggleTweeterAirMode() { detach(controller().toggleTweeterAirMode(), "toggleTweeterAirMode"); }
void SoundState::toggleZoomBassContour() { detach(controller().toggleZoomBassContour(), "toggleZoomBassContour"); }
void SoundState::toggleZoomBassSustain() { detach(controller().toggleZoomBassSustain(), "toggleZoomBassSustain"); }
void SoundState::toggleTamboraPunch() { detach(controller().toggleTamboraPunch(), "toggleTamboraPunch"); }
void SoundState::toggleTamboraAntiMud() { detach(controller().toggleTamboraAntiMud(), "toggleTamboraAntiMud"); }
void SoundState::toggleTamboraSnap() { detach(controller().toggleTamboraSnap(), "toggleTamboraSnap"); }
void SoundState::resetEqualizer() { detach(controller().resetEqualizer(), "resetEqualizer"); }
// Called directly, with no task to detach: the controller's call has returned by the time this one
// does. The name is passed on unchecked.
void SoundState::setEqPreset(const QString& name) { controller().setEqPreset(name); }

} // namespace velmora
