#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace velmora {

class DevicePickers;

// Velmora Vault, the program's own media folder ("VelmoraVault" in the
// application-support directory, with "tracks" and "covers" inside), and the
// system's file dialogs the program asks through.
//
// Every operation is a coroutine that completes on the caller's (UI) thread;
// the file-system work behind it (copying, measuring, resolving) runs on pool
// threads, so the UI never waits on a disk. The service keeps only where
// things are: paths are recomputed and missing folders re-created on every
// call. It must outlive the operations it starts.
class VaultStorageService {
public:
    // The process-wide service: the real vault and the system's dialogs.
    // Created on first use, never destroyed.
    static VaultStorageService& instance();

    // A service whose vault lives in "<supportDirectory>/VelmoraVault".
    VaultStorageService(QString supportDirectory, std::unique_ptr<DevicePickers> pickers);
    ~VaultStorageService();
    VaultStorageService(const VaultStorageService&) = delete;
    VaultStorageService& operator=(const VaultStorageService&) = delete;

    // The vault's folders, created (with missing parents) when missing.
    QCoro::Task<QString> getVaultRootDirectory();
    QCoro::Task<QString> getVaultTracksDirectory();
    QCoro::Task<QString> getVaultCoversDirectory();

    // Where a file called `name` (cleaned once more) may be written inside
    // `directory`, in canonical form; throws VaultBoundaryError when that
    // place lies outside it or, once links are resolved, outside the vault
    // root. The file is neither created nor looked at.
    QCoro::Task<QString> resolveSafeVaultFile(QString directory, QString name);
    // Deletes the file at `path` when it lies inside the vault; a link there
    // is removed itself, never its target. Anything else (no path, a path
    // outside, a folder, nothing there) is quietly ignored.
    QCoro::Task<> deleteVaultFileIfInsideBoundary(std::optional<QString> path);
    // Bytes of all files under the vault root; links are not followed.
    QCoro::Task<qint64> calculateVaultSizeBytes();
    // Copies the vault's tracks, names cleaned, into a folder the user picks
    // and returns how many; 0 when cancelled. A failed copy throws.
    QCoro::Task<int> exportVaultTracksToFolder();

    // Copies `file` into the vault's tracks folder under its cleaned name (a
    // name with nothing usable left becomes "imported_<time>.<ext>"), and
    // returns the copy's path. Throws when it cannot. Blocks on the disk:
    // call it off the UI thread.
    QString placeCopyOf(const QString& file) const;
    // Where pictures found inside media files are kept, beside the vault.
    QString coverCacheDirectory() const;

    DevicePickers& pickers() { return *m_pickers; }
    // Tests answer the dialogs themselves.
    void setPickers(std::unique_ptr<DevicePickers> pickers);

private:
    QString m_vaultRoot;
    std::unique_ptr<DevicePickers> m_pickers;
};

} // namespace velmora
