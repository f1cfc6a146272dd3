/*
 * Lets QML bind to the sound settings through one object made in C++. The properties have no WRITE
 * accessor, so QML cannot assign to them; a change goes through an invokable method, and a binding
 * rereads its getter when that property's NOTIFY signal fires. QML finds properties and invokables
 * by name, so a rename here has to be carried into the QML that uses them. A new setting needs its
 * property line, getter and signal together, plus a setter or toggle if the screen may change it.
 */
#pragma once

#include <QString>
#include <QtQmlIntegration>

#include "controller/area_state.h"

namespace velmora {

// The equalizer console: every sound setting, the preset's name, the band
// gains as the filter chain applies them, and the setters. Setters apply,
// save and notify on their own; a failure leaves the sound as it was.
class SoundState : public velmora::AreaState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through the controller")
    Q_PROPERTY(bool eqActive READ eqActive NOTIFY eqActiveChanged)
    Q_PROPERTY(double preampGain READ preampGain NOTIFY preampGainChanged)
    Q_PROPERTY(double bassGain READ bassGain NOTIFY bassGainChanged)
    Q_PROPERTY(double midGain READ midGain NOTIFY midGainChanged)
    Q_PROPERTY(double driverGain READ driverGain NOTIFY driverGainChanged)
    Q_PROPERTY(double trebleGain READ trebleGain NOTIFY trebleGainChanged)
    Q_PROPERTY(bool autoConsole READ autoConsole NOTIFY autoConsoleChanged)
    Q_PROPERTY(bool autoGainEnhancer READ autoGainEnhancer NOTIFY autoGainEnhancerChanged)
    Q_PROPERTY(bool autoBass READ autoBass NOTIFY autoBassChanged)
    Q_PROPERTY(bool autoClarity READ autoClarity NOTIFY autoClarityChanged)
    Q_PROPERTY(bool chucheroFilter READ chucheroFilter NOTIFY chucheroFilterChanged)
    Q_PROPERTY(bool bassBlastMode READ bassBlastMode NOTIFY bassBlastModeChanged)
    Q_PROPERTY(bool vocalPunchMode READ vocalPunchMode NOTIFY vocalPunchModeChanged)
    Q_PROPERTY(bool tweeterAirMode READ tweeterAirMode NOTIFY tweeterAirModeChanged)
    Q_PROPERTY(int zoomDiModel READ zoomDiModel NOTIFY zoomDiModelChanged)
    Q_PROPERTY(double zoomSubDepth READ zoomSubDepth NOTIFY zoomSubDepthChanged)
    Q_PROPERTY(double zoomDrive READ zoomDrive NOTIFY zoomDriveChanged)
    Q_PROPERTY(bool zoomBassContour READ zoomBassContour NOTIFY zoomBassContourChanged)
    Q_PROPERTY(bool zoomBassSustain READ zoomBassSustain NOTIFY zoomBassSustainChanged)
    Q_PROPERTY(bool tamboraPunch READ tamboraPunch NOTIFY tamboraPunchChanged)
    Q_PROPERTY(double tamboraPaloGain READ tamboraPaloGain NOTIFY tamboraPaloGainChanged)
    Q_PROPERTY(double tamboraGolpeGain READ tamboraGolpeGain NOTIFY tamboraGolpeGainChanged)
    Q_PROPERTY(bool tamboraAntiMud READ tamboraAntiMud NOTIFY tamboraAntiMudChanged)
    Q_PROPERTY(bool tamboraSnap READ tamboraSnap NOTIFY tamboraSnapChanged)
    Q_PROPERTY(QString eqPresetName READ eqPresetName NOTIFY eqPresetNameChanged)
    Q_PROPERTY(double effectiveBass READ effectiveBass NOTIFY effectiveBassChanged)
    Q_PROPERTY(double effectiveMid READ effectiveMid NOTIFY effectiveMidChanged)
    Q_PROPERTY(double effectiveDriver READ effectiveDriver NOTIFY effectiveDriverChanged)
    Q_PROPERTY(double effectiveTreble READ effectiveTreble NOTIFY effectiveTrebleChanged)

public:
    // Takes the controller by reference, so there is no SoundState without one. QML cannot create
    // the type itself, which leaves construction to C++.
    SoundState(AppController& controller, QObject* parent);

    // These are the READ accessors named above. A binding may call one at many moments, so they
    // should stay quick and free of side effects.
    bool eqActive() const;
    double preampGain() const;
    double bassGain() const;
    double midGain() const;
    double driverGain() const;
    double trebleGain() const;
    bool autoConsole() const;
    bool autoGainEnhancer() const;
    bool autoBass() const;
    bool autoClarity() const;
    bool chucheroFilter() const;
    bool bassBlastMode() const;
    bool vocalPunchMode() const;
    bool tweeterAirMode() const;
    int zoomDiModel() const;
    double zoomSubDepth() const;
    double zoomDrive() const;
    bool zoomBassContour() const;
    bool zoomBassSustain() const;
    bool tamboraPunch() const;
    double tamboraPaloGain() const;
    double tamboraGolpeGain() const;
    bool tamboraAntiMud() const;
    bool tamboraSnap() const;
    QString eqPresetName() const;
    // The plain gain is the setting and the effective one is the gain as applied, so the two can
    // differ. The effective gains have no setters: they change only as a result of something else.
    double effectiveBass() const;
    double effectiveMid() const;
    double effectiveDriver() const;
    double effectiveTreble() const;

    // Returns nothing, so a script cannot tell from the call whether the value was taken; it has
    // to watch the property. The same holds for the other setters and the toggles.
    Q_INVOKABLE void setBassGain(double value);
    Q_INVOKABLE void setMidGain(double value);
    Q_INVOKABLE void setDriverGain(double value);
    Q_INVOKABLE void setTrebleGain(double value);
    Q_INVOKABLE void setPreampGain(double value);
    Q_INVOKABLE void setTamboraGolpeGain(double value);
    Q_INVOKABLE void setTamboraPaloGain(double value);
    Q_INVOKABLE void setZoomSubDepth(double value);
    Q_INVOKABLE void setZoomDrive(double value);
    // A fractional number from QML is converted to int before it arrives, so a slider bound to
    // this should move in whole steps.
    Q_INVOKABLE void setZoomDiModel(int value);
    // Flips the setting instead of taking the wanted state, so a switch in QML should call it once
    // per user action and show eqActive, not a state of its own.
    Q_INVOKABLE void toggleEqActive();
    Q_INVOKABLE void toggleAutoConsole();
    Q_INVOKABLE void toggleAutoGainEnhancer();
    Q_INVOKABLE void toggleChucheroFilter();
    Q_INVOKABLE void toggleBassBlastMode();
    Q_INVOKABLE void toggleVocalPunchMode();
    Q_INVOKABLE void toggleTweeterAirMode();
    Q_INVOKABLE void toggleZoomBassContour();
    Q_INVOKABLE void toggleZoomBassSustain();
    Q_INVOKABLE void toggleTamboraPunch();
    Q_INVOKABLE void toggleTamboraAntiMud();
    Q_INVOKABLE void toggleTamboraSnap();
    Q_INVOKABLE void resetEqualizer();
    // Pairs with the eqPresetName property, although the two names do not match in the usual way.
    Q_INVOKABLE void setEqPreset(const QString& name);

Q_SIGNALS:
    // The signals carry no value: a binding answers by calling the getter again. The new value
    // must therefore be in place before the signal is emitted, or the binding rereads the old one
    // and stays stale.
    void eqActiveChanged();
    void preampGainChanged();
    void bassGainChanged();
    void midGainChanged();
    void driverGainChanged();
    void trebleGainChanged();
    void autoConsoleChanged();
    void autoGainEnhancerChanged();
    void autoBassChanged();
    void autoClarityChanged();
    void chucheroFilterChanged();
    void bassBlastModeChanged();
    void vocalPunchModeChanged();
    void tweeterAirModeChanged();
    void zoomDiModelChanged();
    void zoomSubDepthChanged();
    void zoomDriveChanged();
    void zoomBassContourChanged();
    void zoomBassSustainChanged();
    void tamboraPunchChanged();
    void tamboraPaloGainChanged();
    void tamboraGolpeGainChanged();
    void tamboraAntiMudChanged();
    void tamboraSnapChanged();
    void eqPresetNameChanged();
    // A binding to effectiveBass is not woken by bassGainChanged. A change that moves both values
    // needs both signals.
    void effectiveBassChanged();
    void effectiveMidChanged();
    void effectiveDriverChanged();
    void effectiveTrebleChanged();
};

} // namespace velmora
