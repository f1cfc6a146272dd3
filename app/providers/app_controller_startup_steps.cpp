#include "providers/app_controller.h"

namespace velmora {

// Start-up steps whose subsystems have nothing to load yet.

QCoro::Task<> AppController::refreshLibraryAndStorage() { co_return; }

QCoro::Task<> AppController::checkForUpdates(bool) { co_return; }

void AppController::_storeTrackInLibrary(const Track&) {}

} // namespace velmora
