/*
 * Forwards storage figures from the application controller and turns its storage operations into
 * PendingOperation objects that QML can follow. Exports, scans and imports first pass through
 * explained, which replaces a database failure with a Spanish sentence naming the library file.
 * The tag preference is the exception: it is detached and returns nothing.
 */
#include "controller/storage_state.h"

#include <QQmlEngine>

#include <stdexcept>

#include "controller/app_controller.h"
#include "core/detached_task.h"
#include "library/database/database_service.h"

namespace velmora {

namespace {

// What the user is told when the library file was the trouble; other
// failures keep their own text.
QCoro::Task<int> explained(QCoro::Task<int> task, QString libraryFile) {
    // The await has to sit inside the try: a task's exception surfaces when it is awaited, so
    // returning the task unawaited would let a DatabaseError slip past the catch. The path is
    // taken by value because the coroutine can outlive its caller's temporaries.
    try {
        co_return co_await std::move(task);
    } catch (const DatabaseError&) {
        // For a file /m/lib.db the text ends in "no acepta cambios (/m/lib.db)". The original
        // error's details are dropped.
        throw std::runtime_error(
            (QStringLiteral("el archivo de la biblioteca no acepta cambios (") + libraryFile + QLatin1Char(')'))
                .toStdString());
    }
}

} // namespace

StorageState::StorageState(AppController& controller, QObject* parent) : AreaState(controller, parent) {}

QString StorageState::vaultPath() const { return controller().vaultPath(); }
qint64 StorageState::vaultSizeBytes() const { return controller().vaultSizeBytes(); }
QString StorageState::formattedVaultSize() const { return controller().formattedVaultSize(); }
int StorageState::vaultTrackCount() const { return controller().vaultTrackCount(); }
int StorageState::deviceTrackCount() const { return controller().deviceTrackCount(); }
QStringList StorageState::watchedFolders() const { return controller().watchedFolders(); }
bool StorageState::isScanningDevice() const { return controller().isScanningDevice(); }
int StorageState::scanIndexedCount() const { return controller().scanIndexedCount(); }
bool StorageState::readFileTags() const { return controller().readFileTags(); }

PendingOperation StorageState::exportVaultBackup() {
    // qjsEngine(this) finds the JavaScript engine tied to this object, which exists only once the
    // object has been exposed to QML.
    return PendingOperation::start(qjsEngine(this), explained(controller().exportVaultBackup(), controller().libraryFilePath()));
}
PendingOperation StorageState::rescanAllDeviceFolders() {
    return PendingOperation::start(qjsEngine(this), explained(controller().rescanAllDeviceFolders(), controller().libraryFilePath()));
}
PendingOperation StorageState::importFilesFromDevice(bool copyToVault) {
    // copyToVault is passed on untouched; the choice between copying and indexing in place is not
    // made here.
    return PendingOperation::start(qjsEngine(this), explained(controller().importFilesFromDevice(copyToVault), controller().libraryFilePath()));
}
PendingOperation StorageState::addAndScanDeviceFolder() {
    return PendingOperation::start(qjsEngine(this), explained(controller().addAndScanDeviceFolder(), controller().libraryFilePath()));
}
PendingOperation StorageState::removeWatchedFolder(const QString& path) {
    return PendingOperation::start(qjsEngine(this), controller().removeWatchedFolder(path));
}
void StorageState::setReadFileTags(bool read) { detach(controller().setReadFileTags(read), "tag reading preference"); }
PendingOperation StorageState::refreshLibraryAndStorage() {
    return PendingOperation::start(qjsEngine(this), controller().refreshLibraryAndStorage());
}

} // namespace velmora
