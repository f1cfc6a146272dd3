#include "providers/app_controller.h"

namespace velmora {

// Start-up steps whose subsystems have nothing to load yet.

QCoro::Task<> AppController::checkForUpdates(bool) { co_return; }

} // namespace velmora
