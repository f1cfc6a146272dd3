#include "controller/storage_state.h"

#include <QQmlEngine>

#include "controller/app_controller.h"

namespace velmora {

StorageState::StorageState(AppController& controller, QObject* parent) : AreaState(controller, parent) {}

QString StorageState::vaultPath() const { return controller().vaultPath(); }
qint64 StorageState::vaultSizeBytes() const { return controller().vaultSizeBytes(); }
QString StorageState::formattedVaultSize() const { return controller().formattedVaultSize(); }
int StorageState::vaultTrackCount() const { return controller().vaultTrackCount(); }
int StorageState::deviceTrackCount() const { return controller().deviceTrackCount(); }
QStringList StorageState::watchedFolders() const { return controller().watchedFolders(); }
bool StorageState::isScanningDevice() const { return controller().isScanningDevice(); }

PendingOperation StorageState::exportVaultBackup() {
    return PendingOperation::start(qjsEngine(this), controller().exportVaultBackup());
}
PendingOperation StorageState::rescanAllDeviceFolders() {
    return PendingOperation::start(qjsEngine(this), controller().rescanAllDeviceFolders());
}
PendingOperation StorageState::importFilesFromDevice(bool copyToVault) {
    return PendingOperation::start(qjsEngine(this), controller().importFilesFromDevice(copyToVault));
}
PendingOperation StorageState::addAndScanDeviceFolder() {
    return PendingOperation::start(qjsEngine(this), controller().addAndScanDeviceFolder());
}
PendingOperation StorageState::removeWatchedFolder(const QString& path) {
    return PendingOperation::start(qjsEngine(this), controller().removeWatchedFolder(path));
}
PendingOperation StorageState::refreshLibraryAndStorage() {
    return PendingOperation::start(qjsEngine(this), controller().refreshLibraryAndStorage());
}

} // namespace velmora
