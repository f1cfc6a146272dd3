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
class VaultStorageService;

// Indexing of the user's own media into the library: watched folders walked
// and walked again, files picked one by one (indexed in place or copied into
// the vault first), and the pictures found in media files kept in
// "cover_cache" beside the vault.
//
// Every operation is a coroutine that completes on the caller's (UI) thread;
// reading files and tags runs on pool threads. Beyond which folders are being
// scanned and whether tags are read it keeps no state. Both services must
// outlive it and the operations it starts.
class DeviceIndexer {
public:
    // Called on the UI thread each time a scan or an import has stored more
    // records (how many), so that a long scan can be followed as it goes.
    using RowStored = std::function<void(int stored)>;

    DeviceIndexer(DatabaseService& database, VaultStorageService& vault);
    ~DeviceIndexer();
    DeviceIndexer(const DeviceIndexer&) = delete;
    DeviceIndexer& operator=(const DeviceIndexer&) = delete;

    // Whether indexing reads the files' tags and pictures (on at first); off,
    // records take their names from the file names alone.
    void setReadFileTags(bool read) { m_readFileTags = read; }
    bool readFileTags() const { return m_readFileTags; }

    // Always granted: the desktop asks no permission to read the user's files.
    QCoro::Task<bool> requestDeviceAudioPermission();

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

private:
    // Marks a folder as being scanned, and any indexing as under way, for as long as it lives.
    class FolderScanMark;

    TagReading tagReading() const;
    // Deletes the cached pictures no track names, unless indexing is under
    // way (which may be about to store a row naming a new one).
    QCoro::Task<> removeUnusedCovers();

    DatabaseService& m_database;
    VaultStorageService& m_vault;
    std::shared_ptr<CoverCache> m_covers;
    bool m_readFileTags = true;
    int m_indexingUnderWay = 0;
    // Settled when the scan of the folder (by stored path) ends.
    QHash<QString, std::shared_ptr<QPromise<void>>> m_foldersBeingScanned;
};

} // namespace velmora
