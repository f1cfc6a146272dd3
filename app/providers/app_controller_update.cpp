/*
 * Dismissing an update clears both its details and its status message before listeners are
 * notified once.
 */
#include "providers/app_controller.h"

namespace velmora {

QCoro::Task<> AppController::checkForUpdates(bool) { co_return; }

QCoro::Task<> AppController::triggerAutoUpdate() { co_return; }

void AppController::dismissUpdate() {
    m_updateInfo.reset();
    m_updateStatusMessage.reset();
    notifyListeners();
}

} // namespace velmora
