/*
 * Does the vault's file work on pool threads and brings the results back through coroutines. Each
 * of these passes runOffUiThread a lambda with its own copies of the paths, and the blocking
 * helpers at the top do the work there. placeCopyOf is the exception: it works directly on the
 * caller's thread. The vault root is set once at construction, and the other vault paths derive
 * from it.
 */
#include "library/vault/vault_storage_service.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <utility>

#include "core/off_ui_thread.h"
#include "library/device/device_pickers.h"
#include "library/device/device_track.h"
#include "library/vault/file_copy.h"
#include "library/vault/safe_file_name.h"
#include "platform/app_paths.h"

namespace velmora {

namespace {

// On pool threads, from here to the end of this namespace.

QString ensureDirectory(const QString& path) {
    // mkpath also succeeds when the folder is already there, so callers need not test for it
    // first.
    if (!QDir().mkpath(path)) throw std::runtime_error("Cannot create the folder " + path.toStdString());
    return QDir::toNativeSeparators(path);
}

bool deleteFileInside(const QString& root, const QString& path) {
    ensureDirectory(root);
    // This form resolves links in the parent folders but keeps the last part as named, so a link
    // is judged by where it lies, not by where it points.
    const std::optional<QString> inside = entryPathInside(root, path);
    if (!inside) return false;
    // A link goes as a link, never what it points to (another track's file, or
    // the user's own); folders, and links to them, stay.
    const QFileInfo entry(*inside);
    // isDir and isFile answer for a link's target, so links need their own case: one to a file or
    // to nothing may go, one to a folder stays.
    const bool removable = entry.isSymLink() ? !entry.isDir() : entry.isFile();
    if (!removable) return false;
    QFile file(*inside);
    // A failed removal is an error only while the file is still there; one that vanished in the
    // meantime counts as deleted.
    if (!file.remove() && file.exists())
        throw std::runtime_error("Cannot delete " + inside->toStdString() + ": " + file.errorString().toStdString());
    return true;
}

qint64 measureTree(const QString& root) {
    ensureDirectory(root);
    qint64 total = 0;
    // A file whose size cannot be read counts as 0 bytes.
    QDirIterator entries(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        entries.next();
        total += entries.fileInfo().size();
    }
    return total;
}

int exportTracks(const QString& tracks, const QString& destination) {
    // The folder may have gone since it was picked; that gives 0, not an error.
    if (!QFileInfo(destination).isDir()) return 0;
    ensureDirectory(tracks);
    const QDir target(destination);
    int copied = 0;
    // Without the Subdirectories flag, only files lying directly in `tracks` are taken.
    QDirIterator entries(tracks, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (entries.hasNext()) {
        entries.next();
        // A throw here ends the export, and the copies already finished stay in the destination.
        copyFileInChunks(entries.filePath(), target.filePath(sanitizeSafeFileName(entries.fileName())));
        ++copied;
    }
    return copied;
}

} // namespace

// A local static is initialised once even if several threads make the first call together.
VaultStorageService& VaultStorageService::instance() {
    // Never destroyed: the dialogs' QML engine must not outlive the application object.
    static VaultStorageService* const service = new VaultStorageService(
        applicationSupportDirectory(), std::make_unique<QuickDevicePickers>());
    return *service;
}

// cleanPath drops doubled separators, so a support directory ending in "/" gives the same root as
// one without.
VaultStorageService::VaultStorageService(QString supportDirectory, std::unique_ptr<DevicePickers> pickers)
    : m_vaultRoot(QDir::cleanPath(supportDirectory + QStringLiteral("/VelmoraVault"))), m_pickers(std::move(pickers)) {}

// Defined here because the header only declares DevicePickers, and unique_ptr needs the complete
// type to delete it.
VaultStorageService::~VaultStorageService() = default;

QCoro::Task<QString> VaultStorageService::getVaultRootDirectory() {
    QCoro::Task<QString> making = runOffUiThread([root = m_vaultRoot] { return ensureDirectory(root); });
    co_return co_await making;
}

QCoro::Task<QString> VaultStorageService::getVaultTracksDirectory() {
    QCoro::Task<QString> making =
        runOffUiThread([tracks = m_vaultRoot + QStringLiteral("/tracks")] { return ensureDirectory(tracks); });
    co_return co_await making;
}

QCoro::Task<QString> VaultStorageService::getVaultCoversDirectory() {
    QCoro::Task<QString> making =
        runOffUiThread([covers = m_vaultRoot + QStringLiteral("/covers")] { return ensureDirectory(covers); });
    co_return co_await making;
}

// The parameters are taken by value, so they live in the coroutine's frame and the caller's
// strings may go away while it is suspended.
QCoro::Task<QString> VaultStorageService::resolveSafeVaultFile(QString directory, QString name) {
    QCoro::Task<QString> resolving =
        runOffUiThread([root = m_vaultRoot, directory, name] { return resolveSafeFileInside(root, directory, name); });
    co_return co_await resolving;
}

QCoro::Task<> VaultStorageService::deleteVaultFileIfInsideBoundary(std::optional<QString> path) {
    // An empty path must stop here, since the canonical form would resolve it against the current
    // folder.
    if (!path || path->isEmpty()) co_return;
    QCoro::Task<bool> deleting =
        runOffUiThread([root = m_vaultRoot, target = *path] { return deleteFileInside(root, target); });
    co_await deleting;
}

QCoro::Task<qint64> VaultStorageService::calculateVaultSizeBytes() {
    QCoro::Task<qint64> measuring = runOffUiThread([root = m_vaultRoot] { return measureTree(root); });
    co_return co_await measuring;
}

QCoro::Task<int> VaultStorageService::exportVaultTracksToFolder() {
    QCoro::Task<QString> picking =
        m_pickers->pickFolder(QStringLiteral("Selecciona carpeta destino para respaldar Velmora Vault"));
    const QString destination = co_await picking;
    // An empty answer means the dialog was cancelled, and no pool work starts.
    if (destination.isEmpty()) co_return 0;
    QCoro::Task<int> copying = runOffUiThread(
        [tracks = m_vaultRoot + QStringLiteral("/tracks"), destination] { return exportTracks(tracks, destination); });
    co_return co_await copying;
}

QString VaultStorageService::placeCopyOf(const QString& file) const {
    const QString tracks = m_vaultRoot + QStringLiteral("/tracks");
    // The folder must exist before the copy, because QSaveFile does not create missing parents.
    ensureDirectory(tracks);
    // A name with nothing usable in it still gets a unique, telling one.
    const QString fallback = QStringLiteral("imported_") + QString::number(QDateTime::currentMSecsSinceEpoch()) +
                             splitFileName(file).extension.toLower();
    // The result is in canonical form, so on Windows the returned path is in lower case.
    const QString copy = resolveSafeFileInside(m_vaultRoot, tracks, sanitizeSafeFileName(QFileInfo(file).fileName(), fallback));
    copyFileInChunks(file, copy);
    return copy;
}

QString VaultStorageService::coverCacheDirectory() const {
    // path() is the root's parent: "/s/VelmoraVault" gives "/s/cover_cache", which measureTree
    // therefore does not count.
    return QFileInfo(m_vaultRoot).path() + QStringLiteral("/cover_cache");
}

// The previous pickers are destroyed here, so a reference obtained from pickers() earlier must not
// be used afterwards.
void VaultStorageService::setPickers(std::unique_ptr<DevicePickers> pickers) { m_pickers = std::move(pickers); }

} // namespace velmora
