/*
 * Gives QML the update state as properties to bind to and three calls to act on it. The calls
 * return nothing; results show up through the properties and their signals.
 */
#pragma once

#include <QVariant>
#include <QtQmlIntegration>

#include "controller/area_state.h"

namespace velmora {

// The update banner: this build's version, the offered one, the check and the installation.
class UpdateState : public velmora::AreaState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through the controller")
    Q_PROPERTY(QString currentVersion READ currentVersion CONSTANT)
    Q_PROPERTY(QVariant updateInfo READ updateInfo NOTIFY updateInfoChanged)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY isCheckingChanged)
    Q_PROPERTY(bool isUpdating READ isUpdating NOTIFY isUpdatingChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QVariant statusMessage READ statusMessage NOTIFY statusMessageChanged)

public:
    UpdateState(AppController& controller, QObject* parent);

    // Declared CONSTANT, so it has no signal and must not change while the object lives.
    QString currentVersion() const;
    // Holds a value only while there is an offer, so QML should test it before reading its fields.
    QVariant updateInfo() const;
    bool isChecking() const;
    bool isUpdating() const;
    double progress() const;
    QVariant statusMessage() const;

    Q_INVOKABLE void checkForUpdates(bool notifyIfLatest);
    Q_INVOKABLE void install();
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    // Emit after the value changes, since bindings reread the getter at once.
    void updateInfoChanged();
    void isCheckingChanged();
    void isUpdatingChanged();
    void progressChanged();
    void statusMessageChanged();
};

} // namespace velmora
