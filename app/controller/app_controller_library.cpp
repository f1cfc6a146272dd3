/*
 * Keeps the in-memory tracks, playlists, watched folders and vault size in step with the database
 * and the vault, and runs the scans that bring in device files. Most edits write to the database
 * and then call refreshLibraryAndStorage, which reads everything back and notifies once; a
 * favourite is patched into the lists in place instead. Scans go through _runScan, which shares
 * one running count and one row total between overlapping scans. The controller may be destroyed
 * during a wait, so coroutines that go on using it hold a QPointer and test it after the wait.
 */
#include "controller/app_controller.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QHash>

#include <algorithm>

#include "controller/playback_messages.h"
#include "core/detached_task.h"
#include "core/log_categories.h"
#include "core/off_ui_thread.h"
#include "library/device/device_indexer.h"
#include "library/device/loose_file_watch.h"
#include "library/device/watched_folder_monitor.h"
#include "library/database/database_service.h"
#include "library/vault/vault_size_text.h"
#include "library/vault/vault_storage_service.h"

namespace velmora {

// Both pointers refer to shared instances, so code that receives them must not delete them.
AppServices AppServices::standard() { return {&DatabaseService::instance(), &VaultStorageService::instance()}; }

QList<Track> AppController::filteredLibraryTracks() const {
    // The search is built from the current tracks on first use and then reused, so a change to
    // m_libraryTracks has to drop it, or results would come from the old list.
    if (!m_librarySearch) m_librarySearch.emplace(m_libraryTracks);
    return m_librarySearch->filtered(m_libraryFilter, m_librarySearchQuery);
}

void AppController::setLibraryFilter(LibraryFilter filter) {
    // Only the choice is stored here; the filtering happens when filteredLibraryTracks is next
    // read, which applies filter and query together.
    m_libraryFilter = filter;
    notifyListeners();
}

void AppController::setLibrarySearchQuery(const QString& query) {
    m_librarySearchQuery = query;
    notifyListeners();
}

int AppController::vaultTrackCount() const { return sourceCounts().vault; }

int AppController::deviceTrackCount() const { return sourceCounts().device; }

// Counted once per library change: the screens read the counts on every notification.
const AppController::SourceCounts& AppController::sourceCounts() const {
    if (!m_sourceCounts) {
        SourceCounts counts;
        for (const Track& track : m_libraryTracks) {
            // A track from neither source is left out of both counts, so their sum can be smaller
            // than the library.
            if (track.source() == TrackSource::Vault)
                ++counts.vault;
            else if (track.source() == TrackSource::Device)
                ++counts.device;
        }
        m_sourceCounts = counts;
    }
    // The reference points into the cached value, so callers should read it at once and not keep
    // it across a library change.
    return *m_sourceCounts;
}

QString AppController::libraryFilePath() const { return QDir::toNativeSeparators(m_services.database->filePath()); }

QString AppController::formattedVaultSize() const { return formatVaultSize(m_vaultSizeBytes); }

// The track is taken by value because the coroutine can still be waiting after the caller's own
// object is gone.
QCoro::Task<> AppController::toggleFavorite(Track track) {
    QPointer<AppController> self(this);
    const qsizetype inLibrary = indexOfTrack(m_libraryTracks, track);
    // The library holds the mark: a search result keeps the one it was found
    // with, and a second tap, however quick, must undo the first.
    const bool wasFavorite = inLibrary >= 0 ? m_libraryTracks.at(inLibrary).isFavorite() : track.isFavorite();
    TrackChanges change;
    change.isFavorite = !wasFavorite;
    const Track updated = track.copyWith(change);
    // The list changes before the database wait, so a tap arriving meanwhile finds the track.
    if (inLibrary < 0) {
        // A search result joins the library by being marked.
        QList<Track> library = m_libraryTracks;
        library.prepend(updated);
        replaceLibraryTracks(std::move(library));
        co_await m_services.database->upsertTrack(updated);
    } else {
        // With the mark off, a first tap stores it as on here, before any wait. A second tap
        // carrying the same stale track reads on from the library and turns it off.
        replaceLibraryTrackAt(inLibrary, updated);
        co_await m_services.database->toggleFavorite(updated.id(), updated.isFavorite());
    }
    if (!self) co_return;
    // The queue is searched only after the wait, since it may have been replaced meanwhile and an
    // earlier index could point at another track.
    const qsizetype inQueue = indexOfTrackId(m_queue, updated.id());
    if (inQueue >= 0) {
        QList<Track> queue = m_queue;
        queue[inQueue] = updated;
        replaceQueue(std::move(queue));
    }
    notifyListeners();
}

QCoro::Task<> AppController::createPlaylist(QString name, QString description) {
    const QString trimmedName = name.trimmed();
    // A name of nothing but spaces creates no playlist and reports no error.
    if (trimmedName.isEmpty()) co_return;
    const QDateTime now = QDateTime::currentDateTime();
    PlaylistFields fields;
    // The id is built from the creation time in milliseconds: a playlist made at 1700000000000
    // becomes pl_1700000000000, and createdAt holds the same instant.
    fields.id = QStringLiteral("pl_") + QString::number(now.toMSecsSinceEpoch());
    fields.name = trimmedName;
    fields.description = description.trimmed();
    fields.createdAt = now;
    const PlaylistModel playlist(fields);
    QPointer<AppController> self(this);
    co_await m_services.database->upsertPlaylist(playlist);
    if (self) co_await refreshLibraryAndStorage();
}

QCoro::Task<> AppController::addTrackToPlaylist(QString playlistId, Track track) {
    // An unknown playlist id ends the call before the track is stored, so a stale id cannot add a
    // track to the library.
    const bool listed = std::any_of(m_playlists.begin(), m_playlists.end(),
                                    [&playlistId](const PlaylistModel& p) { return p.id() == playlistId; });
    if (!listed) co_return;
    QPointer<AppController> self(this);
    // A search result joins the library as it joins a playlist.
    co_await m_services.database->upsertTrack(track);
    if (!self) co_return;
    // Read and extended in one step where the rows live, so that additions
    // which overlap all land instead of each extending the same old list.
    const bool added = co_await m_services.database->appendTrackToPlaylist(playlistId, track.id());
    // When the database reports that nothing was added, the playlists are unchanged and the
    // refresh is skipped.
    if (self && added) co_await refreshLibraryAndStorage();
}

QList<Track> AppController::getTracksForPlaylist(const PlaylistModel& playlist) const {
    // Indexing the library once avoids searching it again for each id in the playlist.
    QHash<QString, Track> byId;
    for (const Track& track : m_libraryTracks) byId.insert(track.id(), track);
    QList<Track> members;
    for (const QString& id : playlist.trackIds()) {
        const auto found = byId.constFind(id);
        // Ids with no track in the library are skipped while the playlist's order is kept: a, x, b
        // with x missing gives a, b. The result can therefore be shorter than trackIds.
        if (found != byId.constEnd()) members.append(*found);
    }
    return members;
}

QCoro::Task<> AppController::deletePlaylist(QString playlistId) {
    QPointer<AppController> self(this);
    co_await m_services.database->deletePlaylist(playlistId);
    if (self) co_await refreshLibraryAndStorage();
}

// A failed read throws to the caller. Lists taken before it keep their new contents, the later
// ones stay as they were, and the closing notification is not sent.
QCoro::Task<> AppController::refreshLibraryAndStorage() {
    QPointer<AppController> self(this);
    DatabaseService& database = *m_services.database;
    VaultStorageService& vault = *m_services.vault;
    // Each list is taken as soon as it is read; one notification ends the refresh.
    const QString vaultRoot = co_await vault.getVaultRootDirectory();
    if (!self) co_return;
    m_vaultPath = vaultRoot;
    QList<Track> tracks = co_await database.getAllTracks();
    if (!self) co_return;
    replaceLibraryTracks(std::move(tracks));
    QList<PlaylistModel> playlists = co_await database.getAllPlaylists();
    if (!self) co_return;
    m_playlists = std::move(playlists);
    m_playlistsModel->replace(m_playlists);
    QStringList folders = co_await database.getWatchedFolders();
    if (!self) co_return;
    m_watchedFolders = std::move(folders);
    m_folderMonitor->setFolders(m_watchedFolders);
    // This compares the tracks with the watched folders, so it has to come after both have been
    // replaced.
    _watchLooseFiles();
    const qint64 size = co_await vault.calculateVaultSizeBytes();
    if (!self) co_return;
    m_vaultSizeBytes = size;
    notifyListeners();
}

// Turns a DatabaseError into a message on screen and a false result, so startup can go on without
// a library. Other exceptions still reach the caller.
QCoro::Task<bool> AppController::_refreshLibraryAtStartup() {
    QPointer<AppController> self(this);
    try {
        co_await refreshLibraryAndStorage();
        co_return true;
    } catch (const DatabaseError& error) {
        qCWarning(logLibrary).noquote() << "The library file could not be read:" << error.what();
        if (!self) co_return false;
        m_playbackError = unreadableLibraryMessage(libraryFilePath());
        notifyListeners();
    }
    co_return false;
}

// Wraps a scan with the shared progress state and a library refresh. The result is the number of
// tracks the operation returned, which is separate from the running row total shown as progress.
QCoro::Task<int> AppController::_runScan(
    std::function<QCoro::Task<QList<Track>>(std::function<void(int)> onStored)> operation) {
    QPointer<AppController> self(this);
    // A scan started while another runs adds to its count, and the scanning
    // state lasts until the last of them ends.
    if (m_scansRunning == 0) {
        // The totals restart only when no scan is running. If one scan has stored 40 rows and a
        // second then stores 10, the total is 50, even if the first has already ended.
        m_scanRowsStored = 0;
        m_scanIndexedCount = 0;
    }
    ++m_scansRunning;
    notifyListeners();
    // The operation may report rows after the controller is gone, so the callback holds a guarded
    // pointer and then does nothing.
    const auto onStored = [self](int stored) {
        if (self) self->_countScannedRows(stored);
    };
    // Has to run once on success and once on failure; a missed call would leave m_scansRunning
    // above zero, and later scans would never reset their totals.
    const auto ended = [self] {
        if (!self) return;
        --self->m_scansRunning;
        self->notifyListeners();
    };
    int found = 0;
    try {
        QCoro::Task<QList<Track>> scanning = operation(onStored);
        const QList<Track> tracks = co_await std::move(scanning);
        found = int(tracks.size());
        // The refresh comes before the scan is marked as ended, so the new tracks are already
        // listed when the scanning state goes away.
        if (self) co_await refreshLibraryAndStorage();
    } catch (...) {
        ended();
        throw;
    }
    ended();
    co_return found;
}

void AppController::_countScannedRows(int stored) {
    // Each call passes the rows stored since the last one, not a total: 20 and then 5 make 25. It
    // must run on the controller's thread, because it starts a timer owned by the controller.
    m_scanRowsStored += stored;
    if (!m_scanCountTimer) {
        m_scanCountTimer = new QTimer(this);
        m_scanCountTimer->setSingleShot(true);
        connect(m_scanCountTimer, &QTimer::timeout, this, &AppController::_publishScanCount);
    }
    // Rows arriving meanwhile are published together when it fires.
    if (!m_scanCountTimer->isActive()) m_scanCountTimer->start(m_timing.scanCountInterval);
}

void AppController::_publishScanCount() {
    // The timer can fire after the last scan has ended, when there is no progress left to show. An
    // unchanged total is not announced again.
    if (m_scansRunning == 0 || m_scanIndexedCount == m_scanRowsStored) return;
    m_scanIndexedCount = m_scanRowsStored;
    notifyListeners();
}

QCoro::Task<int> AppController::rescanAllDeviceFolders() {
    DeviceIndexer* indexer = m_indexer.get();
    return _runScan([indexer](std::function<void(int)> onStored) { return indexer->scanAllWatchedFolders(onStored); });
}

QCoro::Task<> AppController::_loadLibraryPreferences() {
    QPointer<AppController> self(this);
    // The path is copied into the task, so the other thread never reads a member of the
    // controller.
    QCoro::Task<LibraryPreferences> reading =
        runOffUiThread([path = m_libraryPreferencesPath] { return LibraryPreferences::load(path); });
    const LibraryPreferences preferences = co_await reading;
    if (!self) co_return;
    m_readFileTags = preferences.readFileTags;
    m_indexer->setReadFileTags(m_readFileTags);
    notifyListeners();
}

QCoro::Task<> AppController::setReadFileTags(bool read) {
    // An unchanged setting writes nothing and leaves the stored file stamps alone.
    if (read == m_readFileTags) co_return;
    QPointer<AppController> self(this);
    m_readFileTags = read;
    m_indexer->setReadFileTags(read);
    notifyListeners();
    QCoro::Task<bool> saving = runOffUiThread(
        [path = m_libraryPreferencesPath, preferences = LibraryPreferences{.readFileTags = read}] {
            return preferences.save(path);
        });
    if (!co_await saving) qCWarning(logLibrary).noquote() << "The library preferences could not be saved to" << m_libraryPreferencesPath;
    if (!self) co_return;
    // Reached even when saving failed, because the indexer already uses the new setting in this
    // session.
    co_await m_services.database->forgetIndexedFileStamps();
}

QCoro::Task<> AppController::_followWatchedFolders() {
    // Without watched folders no scan is started, so the scanning state never shows at startup.
    if (m_watchedFolders.isEmpty()) co_return;
    DeviceIndexer* indexer = m_indexer.get();
    // The user's music folder is indexed when asked for; at start only the folders they chose are.
    // The task is named before it is awaited: GCC 12 destroys a lambda made
    // inside an awaited call twice, and what it captured with it.
    QCoro::Task<int> scanning =
        _runScan([indexer](std::function<void(int)> onStored) { return indexer->scanAllWatchedFolders(onStored, false); });
    co_await std::move(scanning);
}

// Scans one folder and repeats while it holds recently changed files, which may still be being
// written. With a youngFileAge of 5000 ms and the clock at 100000, a file modified at 97000 is
// later than 95000, so the folder is scanned again after the delay. The repeats stop once its
// files are old enough.
QCoro::Task<> AppController::_scanChangedFolder(QString folder) {
    QPointer<AppController> self(this);
    DeviceIndexer* indexer = m_indexer.get();
    QCoro::Task<int> scanning = _runScan([indexer, folder](std::function<void(int)> onStored) {
        return indexer->scanDirectoryForTracks(folder, std::move(onStored));
    });
    co_await std::move(scanning);
    if (!self) co_return;
    // The closing separator keeps a neighbour such as Music2 from matching the folder Music.
    const QString inside = QDir::toNativeSeparators(folder) + QDir::separator();
    // _runScan has just refreshed m_libraryTracks, so the modification times checked below come
    // from this scan.
    const qint64 youngSince = QDateTime::currentMSecsSinceEpoch() - m_timing.youngFileAge.count();
    const bool unsettled = std::any_of(m_libraryTracks.begin(), m_libraryTracks.end(), [&](const Track& track) {
        return track.fileModifiedMs() > youngSince && track.source() == TrackSource::Device &&
               track.localFilePathText().startsWith(inside);
    });
    if (!unsettled || !co_await _delay(m_timing.youngFileAge)) co_return;
    QCoro::Task<> again = _scanChangedFolder(folder);
    co_await std::move(again);
}

void AppController::_watchLooseFiles() {
    QStringList folders;
    // Cleaning drops a trailing slash first, so a folder stored with or without one ends in a
    // single separator.
    for (const QString& folder : std::as_const(m_watchedFolders))
        folders.append(QDir::toNativeSeparators(QDir::cleanPath(folder)) + QDir::separator());
    QStringList loose;
    for (const Track& track : std::as_const(m_libraryTracks)) {
        if (track.source() != TrackSource::Device || !track.localFilePath()) continue;
        const QString& file = *track.localFilePath();
        const bool followed = std::any_of(folders.begin(), folders.end(),
                                          [&](const QString& folder) { return file.startsWith(folder); });
        if (!followed) loose.append(file);
    }
    // The whole list is handed over each time, even when empty, so files that are now inside a
    // watched folder or have left the library are no longer passed on.
    m_looseFileWatch->setFiles(loose);
}

QCoro::Task<> AppController::_forgetDeletedFile(QString file) {
    QPointer<AppController> self(this);
    // The ids are collected before the first wait, because a refresh during a deletion may replace
    // the list being walked. Several tracks can share one file, and each of them is removed.
    QStringList ids;
    for (const Track& track : std::as_const(m_libraryTracks)) {
        if (track.source() == TrackSource::Device && track.localFilePath() == file) ids.append(track.id());
    }
    // A file that no device track uses needs neither a deletion nor a refresh.
    if (ids.isEmpty()) co_return;
    for (const QString& id : std::as_const(ids)) {
        co_await m_services.database->deleteTrack(id);
        if (!self) co_return;
    }
    co_await refreshLibraryAndStorage();
}

QCoro::Task<int> AppController::importFilesFromDevice(bool copyToVault) {
    DeviceIndexer* indexer = m_indexer.get();
    return _runScan([indexer, copyToVault](std::function<void(int)> onStored) {
        return indexer->pickAndIndexDeviceFiles(copyToVault, onStored);
    });
}

QCoro::Task<int> AppController::addAndScanDeviceFolder() {
    DeviceIndexer* indexer = m_indexer.get();
    return _runScan([indexer](std::function<void(int)> onStored) { return indexer->pickAndScanDeviceFolder(onStored); });
}

QCoro::Task<> AppController::removeWatchedFolder(QString path) {
    QPointer<AppController> self(this);
    co_await m_services.database->removeWatchedFolder(path);
    if (self) co_await refreshLibraryAndStorage();
}

QCoro::Task<> AppController::deleteTrackFromLibrary(Track track) {
    QPointer<AppController> self(this);
    // The row goes first: if this throws, the coroutine ends before any file is touched.
    co_await m_services.database->deleteTrack(track.id());
    if (!self) co_return;
    // Only the vault's own copies are deleted; a device file stays where the user keeps it.
    if (track.source() == TrackSource::Vault) {
        const std::optional<QString> file = track.localFilePath();
        const std::optional<QString> cover = track.localCoverPath();
        co_await m_services.vault->deleteVaultFileIfInsideBoundary(file);
        if (!self) co_return;
        co_await m_services.vault->deleteVaultFileIfInsideBoundary(cover);
        if (!self) co_return;
    }
    co_await refreshLibraryAndStorage();
}

QCoro::Task<int> AppController::exportVaultBackup() { return m_services.vault->exportVaultTracksToFolder(); }

// _handleDuration has already put the track into the in-memory list, so writing the row is enough
// and no refresh follows.
void AppController::_storeTrackInLibrary(const Track& track) {
    // The length learnt from the engine is kept for next time; nobody waits for it.
    detach(m_services.database->upsertTrack(track), "storing a track's length");
}

} // namespace velmora
