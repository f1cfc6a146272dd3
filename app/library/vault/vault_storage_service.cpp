#include "library/vault/vault_storage_service.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QSet>
#include <QStringList>
#include <QtConcurrent>

#include <exception>
#include <stdexcept>
#include <utility>

#include <qcoro/qcorofuture.h>

#include "platform/app_paths.h"
#include "library/database/database_service.h"
#include "library/device/device_folder_walk.h"
#include "library/device/device_pickers.h"
#include "library/device/device_track.h"
#include "library/device/indexed_track.h"
#include "library/tags/cover_cache.h"
#include "library/tags/folder_cover.h"
#include "library/vault/file_copy.h"
#include "core/off_ui_thread.h"
#include "library/vault/safe_file_name.h"

namespace velmora {

namespace {

// Records read from disk per trip to a pool thread: enough to keep the walk
// ahead of the database, few enough that a scan stopped early wasted little.
constexpr int kScanBatchSize = 128;

// The file dialog offers audio formats only; folder scans take videos too.
const QStringList kPickableExtensions = {
    QStringLiteral("mp3"),  QStringLiteral("m4a"), QStringLiteral("flac"), QStringLiteral("wav"),
    QStringLiteral("opus"), QStringLiteral("ogg"), QStringLiteral("aac"),  QStringLiteral("webm"),
};

// On pool threads, from here to the end of this namespace.

QString ensureDirectory(const QString& path) {
    if (!QDir().mkpath(path)) throw std::runtime_error("Cannot create the folder " + path.toStdString());
    return QDir::toNativeSeparators(path);
}

bool deleteFileInside(const QString& root, const QString& path) {
    ensureDirectory(root);
    const std::optional<QString> inside = entryPathInside(root, path);
    if (!inside) return false;
    // A link goes as a link, never what it points to (another track's file, or
    // the user's own); folders, and links to them, stay.
    const QFileInfo entry(*inside);
    const bool removable = entry.isSymLink() ? !entry.isDir() : entry.isFile();
    if (!removable) return false;
    QFile file(*inside);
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
    if (!QFileInfo(destination).isDir()) return 0;
    ensureDirectory(tracks);
    const QDir target(destination);
    int copied = 0;
    QDirIterator entries(tracks, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (entries.hasNext()) {
        entries.next();
        copyFileInChunks(entries.filePath(), target.filePath(sanitizeSafeFileName(entries.fileName())));
        ++copied;
    }
    return copied;
}

std::optional<Track> trackFromFile(const QString& path, bool copyToVault, const QString& root, const QString& tracks,
                                   const TagReading& reading) {
    try {
        if (!isSupportedMediaFile(path)) return std::nullopt;
        const QString input = storedFilePath(path);
        QString stored = input;
        if (copyToVault) {
            ensureDirectory(tracks);
            // A name with nothing usable in it still gets a unique, telling one.
            const QString fallback = QStringLiteral("imported_") +
                                     QString::number(QDateTime::currentMSecsSinceEpoch()) +
                                     splitFileName(path).extension.toLower();
            stored = resolveSafeFileInside(root, tracks, sanitizeSafeFileName(QFileInfo(input).fileName(), fallback));
            copyFileInChunks(input, stored);
        }
        const QFileInfo info(stored);
        if (!info.isFile()) return std::nullopt;
        // A copy says what its original says; the original's folder may hold the album's picture.
        return indexMediaFile(
            FoundMediaFile{
                .inputPath = input,
                .storedPath = stored,
                .source = copyToVault ? TrackSource::vault : TrackSource::device,
                .sizeBytes = info.size(),
                .modifiedMs = info.lastModified().toMSecsSinceEpoch(),
                .folderCover = reading.readTags ? folderCoverIn(QFileInfo(input).path()) : std::nullopt,
            },
            reading);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A failed read ends the walk early: the scan keeps what it stored, and
// forgets nothing, since it has not seen the whole tree.
QList<Track> readScanBatch(std::shared_ptr<DeviceFolderWalk> walk) {
    try {
        return walk->nextTracks(kScanBatchSize);
    } catch (const std::exception&) {
        walk->stopAfterFailure();
        return {};
    }
}

// What a path of the folder starts with: no sibling named like its start ("Music2") matches.
QString pathPrefixOf(const QString& folder) {
    return folder.endsWith(QDir::separator()) ? folder : folder + QDir::separator();
}

} // namespace

VaultStorageService& VaultStorageService::instance() {
    // Never destroyed: the dialogs' QML engine must not outlive the application object.
    static VaultStorageService* const service = new VaultStorageService(
        applicationSupportDirectory(), DatabaseService::instance(), std::make_unique<QuickDevicePickers>());
    return *service;
}

class VaultStorageService::FolderScanMark {
public:
    FolderScanMark(VaultStorageService& service, QString folder) : m_service(service), m_folder(std::move(folder)) {
        ++m_service.m_indexingUnderWay;
        if (m_folder.isEmpty()) return;
        m_ended = std::make_shared<QPromise<void>>();
        m_ended->start();
        m_service.m_foldersBeingScanned.insert(m_folder, m_ended);
    }
    ~FolderScanMark() {
        --m_service.m_indexingUnderWay;
        if (!m_ended) return;
        m_service.m_foldersBeingScanned.remove(m_folder);
        m_ended->finish();
    }
    FolderScanMark(const FolderScanMark&) = delete;
    FolderScanMark& operator=(const FolderScanMark&) = delete;

private:
    VaultStorageService& m_service;
    QString m_folder;
    std::shared_ptr<QPromise<void>> m_ended;
};

VaultStorageService::VaultStorageService(QString supportDirectory, DatabaseService& database,
                                         std::unique_ptr<DevicePickers> pickers)
    : m_vaultRoot(QDir::cleanPath(supportDirectory + QStringLiteral("/VelmoraVault"))),
      m_database(database),
      m_pickers(std::move(pickers)),
      m_covers(std::make_shared<CoverCache>(supportDirectory + QStringLiteral("/cover_cache"))) {}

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

QCoro::Task<QString> VaultStorageService::resolveSafeVaultFile(QString directory, QString name) {
    QCoro::Task<QString> resolving =
        runOffUiThread([root = m_vaultRoot, directory, name] { return resolveSafeFileInside(root, directory, name); });
    co_return co_await resolving;
}

QCoro::Task<> VaultStorageService::deleteVaultFileIfInsideBoundary(std::optional<QString> path) {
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
    if (destination.isEmpty()) co_return 0;
    QCoro::Task<int> copying = runOffUiThread(
        [tracks = m_vaultRoot + QStringLiteral("/tracks"), destination] { return exportTracks(tracks, destination); });
    co_return co_await copying;
}

QCoro::Task<bool> VaultStorageService::requestDeviceAudioPermission() { co_return true; }

TagReading VaultStorageService::tagReading() const { return TagReading{.readTags = m_readFileTags, .covers = m_covers}; }

QCoro::Task<QList<Track>> VaultStorageService::scanDirectoryForTracks(QString folderPath, RowStored onStored,
                                                                      bool everyFile) {
    const QString folder = storedFilePath(folderPath);
    // Two walks of one tree would read every file twice and race to store it.
    while (const std::shared_ptr<QPromise<void>> running = m_foldersBeingScanned.value(folder)) {
        QFuture<void> ending = running->future();
        co_await ending;
    }
    QList<Track> found;
    {
        FolderScanMark mark(*this, folder);
        QCoro::Task<QHash<QString, IndexedFile>> listing = m_database.getIndexedFiles(pathPrefixOf(folder));
        QHash<QString, IndexedFile> known = co_await listing;
        if (everyFile) {
            for (IndexedFile& file : known) file.modifiedMs = 0;
        }
        const auto walk = std::make_shared<DeviceFolderWalk>(folder, std::move(known), tagReading());
        QFuture<QList<Track>> reading = QtConcurrent::run(readScanBatch, walk);
        for (;;) {
            const QList<Track> batch = co_await reading;
            if (batch.isEmpty()) break;
            // The next batch is read from disk while this one is being stored.
            reading = QtConcurrent::run(readScanBatch, walk);
            // A row that cannot be stored (a full disk, a read-only library)
            // ends the scan with its error; the rows stored before it stay.
            QCoro::Task<> storing = m_database.upsertIndexedTracks(batch);
            co_await storing;
            found += batch;
            if (onStored) onStored(int(batch.size()));
        }
        QCoro::Task<QStringList> comparing = runOffUiThread([walk] { return walk->vanishedTrackIds(); });
        const QStringList vanished = co_await comparing;
        if (!vanished.isEmpty()) {
            QCoro::Task<> forgetting = m_database.deleteTracks(vanished);
            co_await forgetting;
        }
    }
    QCoro::Task<> tidying = removeUnusedCovers();
    co_await tidying;
    co_return found;
}

QCoro::Task<> VaultStorageService::removeUnusedCovers() {
    if (m_indexingUnderWay > 0) co_return;
    QCoro::Task<QStringList> listing = m_database.getCoverPaths();
    const QStringList named = co_await listing;
    if (m_indexingUnderWay > 0) co_return;
    QCoro::Task<int> removing = runOffUiThread([covers = m_covers, inUse = QSet<QString>(named.begin(), named.end())] {
        return covers->removeUnused(inUse);
    });
    co_await removing;
}

QCoro::Task<QList<Track>> VaultStorageService::scanAllWatchedFolders(RowStored onStored, bool withMusicFolder) {
    QCoro::Task<QStringList> listing = m_database.getWatchedFolders();
    QStringList folders = co_await listing;
    folders.removeDuplicates();
    if (withMusicFolder) {
        const QString music = defaultMusicFolder();
        QCoro::Task<bool> probing = runOffUiThread([music] { return !music.isEmpty() && QFileInfo(music).isDir(); });
        const bool musicExists = co_await probing;
        if (musicExists && !folders.contains(music)) folders.append(music);
    }

    QList<Track> found;
    for (const QString& folder : std::as_const(folders)) {
        QCoro::Task<QList<Track>> scanning = scanDirectoryForTracks(folder, onStored);
        found += co_await scanning;
    }
    co_return found;
}

QCoro::Task<std::optional<Track>> VaultStorageService::_createTrackFromFile(QString path, bool copyToVault) {
    QCoro::Task<std::optional<Track>> making = runOffUiThread(
        [path, copyToVault, root = m_vaultRoot, tracks = m_vaultRoot + QStringLiteral("/tracks"), reading = tagReading()] {
            return trackFromFile(path, copyToVault, root, tracks, reading);
        });
    co_return co_await making;
}

QCoro::Task<QList<Track>> VaultStorageService::pickAndIndexDeviceFiles(bool copyToVault, RowStored onStored) {
    QCoro::Task<bool> asking = requestDeviceAudioPermission();
    co_await asking;
    QCoro::Task<QStringList> picking =
        m_pickers->pickFiles(QStringLiteral("Select File"), QStringLiteral("Audio"), kPickableExtensions);
    const QStringList paths = co_await picking;

    QList<Track> stored;
    FolderScanMark mark(*this, QString());
    for (const QString& path : paths) {
        if (path.isEmpty()) continue;
        QCoro::Task<std::optional<Track>> making = _createTrackFromFile(path, copyToVault);
        const std::optional<Track> track = co_await making;
        if (!track) continue;
        QCoro::Task<> storing = m_database.upsertIndexedTrack(*track);
        co_await storing;
        stored.append(*track);
        if (onStored) onStored(1);
    }
    co_return stored;
}

QCoro::Task<QList<Track>> VaultStorageService::pickAndScanDeviceFolder(RowStored onStored) {
    QCoro::Task<bool> asking = requestDeviceAudioPermission();
    co_await asking;
    QCoro::Task<QString> picking =
        m_pickers->pickFolder(QStringLiteral("Selecciona una carpeta de música del dispositivo"));
    const QString folder = co_await picking;
    if (folder.isEmpty()) co_return QList<Track>();
    // A dialog can hand back a place that is gone by now (or never was one);
    // a folder that does not exist is never watched.
    QCoro::Task<bool> checking = runOffUiThread([folder] { return QFileInfo(folder).isDir(); });
    if (!co_await checking) throw std::runtime_error("la carpeta elegida no existe");
    QCoro::Task<> watching = m_database.addWatchedFolder(folder);
    co_await watching;
    QCoro::Task<QList<Track>> scanning = scanDirectoryForTracks(folder, std::move(onStored), true);
    co_return co_await scanning;
}

void VaultStorageService::setPickers(std::unique_ptr<DevicePickers> pickers) { m_pickers = std::move(pickers); }

} // namespace velmora
