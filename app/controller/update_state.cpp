/*
 * Forwards the update banner's reads and actions to the application controller; only the version
 * comes from a constant of the build. The check and the installation are detached, so their course
 * is read from the properties and not from the call.
 */
#include "controller/update_state.h"

#include "controller/app_controller.h"
#include "core/detached_task.h"
#include "update/app_version.h"

namespace velmora {

UpdateState::UpdateState(AppController& controller, QObject* parent) : AreaState(controller, parent) {}

QString UpdateState::currentVersion() const { return kAppVersion; }

QVariant UpdateState::updateInfo() const {
    const auto& info = controller().updateInfo();
    // With no offer the QVariant is invalid, which QML sees as undefined and can test for.
    return info ? QVariant::fromValue(*info) : QVariant();
}
bool UpdateState::isChecking() const { return controller().isCheckingForUpdates(); }
bool UpdateState::isUpdating() const { return controller().isUpdating(); }
double UpdateState::progress() const { return controller().updateProgress(); }
QVariant UpdateState::statusMessage() const {
    const std::optional<QString>& message = controller().updateStatusMessage();
    // An absent message gives undefined, while an empty one still gives a string.
    return message ? QVariant(*message) : QVariant();
}

void UpdateState::checkForUpdates(bool notifyIfLatest) {
    detach(controller().checkForUpdates(notifyIfLatest), "checkForUpdates");
}
void UpdateState::install() { detach(controller().triggerAutoUpdate(), "triggerAutoUpdate"); }
void UpdateState::dismiss() { controller().dismissUpdate(); }

} // namespace velmora
