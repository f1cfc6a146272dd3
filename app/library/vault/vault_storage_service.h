#pragma once

#include <QHash>
#include <QList>
#include <QPromise>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "library/device/indexed_track.h"
#include "records/track.h"

namespace velmora {

class CoverCache;
class DatabaseService;
class DevicePickers;

// Velmora Vault, the program's own media folder ("VelmoraVault" in the
// application-support directory, with "tracks" and "covers" inside), and the
// indexing of the user's own media folders into the library, with the
// pictures found in media files kept in "cover_cache" beside the vault.
//
// Every operation is a coroutine that completes on the caller's (UI) thread;
// the file-system work behind it (walking, copying, measuring, resolving)
// runs on pool threads, so the UI never waits on a disk. Beyond where things
// are, the service only keeps which folders are being scanned and whether
// tags are read: paths are recomputed and missing folders re-created on every
// call. It must outlive the operations it starts.
class VaultStorageService {
public:
    // Called on the UI thread each time a scan or an import has stored more
    // records (how many), so that a long scan can be followed as it goes.
    using RowStored = std::function<void(int stored)>;

    // The process-wide service: the real vault, the library database and the
    // system's dialogs. Created on first use, never destroyed.
    static VaultStorageService& instance();

    // A service whose vault lives in "<supportDirectory>/VelmoraVault" and
    // whose records go to `database`, which must outlive it.
    VaultStorageService(QString supportDirectory, DatabaseService& database, std::unique_ptr<DevicePickers> pickers);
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

    // Always granted: the desktop asks no permission to read the user's files.
    QCoro::Task<bool> requestDeviceAudioPermission();
    // Whether indexing reads the files' tags and pictures (on at first); off,
    // records take their names from the file names alone.
    void setReadFileTags(bool read) { m_readFileTags = read; }
    bool readFileTags() const { return m_readFileTags; }

    // Indexes the new and changed media files under `folderPath` in place,
    // storing each record as it is found, and once the whole tree has been
    // read removes the device tracks under it whose files are gone. Returns
    // the records stored. A folder that is missing, or whose listing fails
    // part-way, yields what was stored until then; a record that cannot be
    // stored ends the scan with the database's error, the earlier ones kept.
    // A scan of a folder already being scanned starts when that one ends.
    // With `everyFile`, files the library holds unchanged are read and stored again too.
    QCoro::Task<QList<Track>> scanDirectoryForTracks(QString folderPath, RowStored onStored = {},
                                                     bool everyFile = false);
    // Scans the watched folders, newest first, then (when asked) the user's
    // own music folder when it exists and is not watched already.
    QCoro::Task<QList<Track>> scanAllWatchedFolders(RowStored onStored = {}, bool withMusicFolder = true);
    // The record of one media file, copied into the vault first when asked.
    // Nothing for a file that is not media or cannot be read, copied or placed.
    QCoro::Task<std::optional<Track>> _createTrackFromFile(QString path, bool copyToVault);
    // Lets the user pick media files, then records (and maybe copies) each.
    QCoro::Task<QList<Track>> pickAndIndexDeviceFiles(bool copyToVault, RowStored onStored = {});
    // Lets the user pick a folder, watches it and scans every file in it, so
    // that what it returns is all the folder holds.
    QCoro::Task<QList<Track>> pickAndScanDeviceFolder(RowStored onStored = {});

    // Tests answer the dialogs themselves.
    void setPickers(std::unique_ptr<DevicePickers> pickers);

private:
    // Marks a folder as being scanned, and any indexing as under way, for as long as it lives.
    class FolderScanMark;

    TagReading tagReading() const;
    // Deletes the cached pictures no track names, unless indexing is under
    // way (which may be about to store a row naming a new one).
    QCoro::Task<> removeUnusedCovers();

    QString m_vaultRoot;
    DatabaseService& m_database;
    std::unique_ptr<DevicePickers> m_pickers;
    std::shared_ptr<CoverCache> m_covers;
    bool m_readFileTags = true;
    int m_indexingUnderWay = 0;
    // Settled when the scan of the folder (by stored path) ends.
    QHash<QString, std::shared_ptr<QPromise<void>>> m_foldersBeingScanned;
};

} // namespace velmora
