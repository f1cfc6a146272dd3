import QtQuick
import Velmora

// The storage center's operations and what each says when it ends. The home
// shell keeps the one instance, so that an answer still reaches the window
// after the user has moved to another page, for as long as the shell exists.
QtObject {
    id: actions

    readonly property StorageState storage: AppScope.controller.storage

    function _tell(text) {
        AppMessenger.showSnackBar(text);
    }

    // A scan or import that fails says so, and why, instead of leaving the
    // user guessing.
    function _tellFailure(what) {
        return reason => actions._tell(what + ": " + reason + ".");
    }

    function importCopyIntoVault() {
        actions.storage.importFilesFromDevice(true).then(count => {
            if (count > 0)
                actions._tell("Se copiaron " + count + " canciones al almacenamiento propio Velmora Vault.");
        }, actions._tellFailure("No se pudieron copiar los archivos al Vault"));
    }

    function exportVaultBackup() {
        actions.storage.exportVaultBackup().then(count => {
            if (count > 0)
                actions._tell("Respaldo completado: " + count + " pistas exportadas desde Velmora Vault.");
        }, actions._tellFailure("No se pudo respaldar Velmora Vault"));
    }

    // Also after a cancelled folder picker, with 0.
    function linkMusicFolder() {
        actions.storage.addAndScanDeviceFolder().then(count => {
            actions._tell("Carpeta escaneada: " + count + " pistas encontradas.");
        }, actions._tellFailure("No se pudo escanear la carpeta"));
    }

    function linkLooseFiles() {
        actions.storage.importFilesFromDevice(false).then(count => {
            if (count > 0)
                actions._tell("Se vincularon " + count + " archivos de audio desde el dispositivo.");
        }, actions._tellFailure("No se pudieron vincular los archivos"));
    }

    function rescanDeviceFolders() {
        actions.storage.rescanAllDeviceFolders().then(null, actions._tellFailure("No se pudieron re-escanear las carpetas"));
    }

    function removeWatchedFolder(path) {
        actions.storage.removeWatchedFolder(path);
    }
}
