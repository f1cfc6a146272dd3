#include "library/device/device_indexer.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QSet>
#include <QStringList>
#include <QtConcurrent>

#include <exception>
#include <stdexcept>
#include <utility>

#include <qcoro/qcorofuture.h>

#include "core/off_ui_thread.h"
#include "library/database/database_service.h"
#include "library/device/device_folder_walk.h"
#include "library/device/device_pickers.h"
#include "library/device/device_track.h"
#include "library/tags/cover_cache.h"
#include "library/tags/folder_cover.h"
#include "library/vault/vault_storage_service.h"
#include "platform/app_paths.h"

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

std::optional<Track> trackFromFile(const QString& path, bool copyToVault, const VaultStorageService& vault,
                                   const TagReading& reading) {
    try {
        if (!isSupportedMediaFile(path)) return std::nullopt;
        const QString input = storedFilePath(path);
        QString stored = input;
        if (copyToVault) stored = vault.placeCopyOf(input);
        const QFileInfo info(stored);
        if (!info.isFile()) return std::nullopt;
        // A copy says what its original says; the original's folder may hold the album's picture.
        return indexMediaFile(
            FoundMediaFile{
                .inputPath = input,
                .storedPath = stored,
                .source = copyToVault ? TrackSource::Vault : TrackSource::Device,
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

class DeviceIndexer::FolderScanMark {
public:
    FolderScanMark(DeviceIndexer& indexer, QString folder) : m_indexer(indexer), m_folder(std::move(folder)) {
        ++m_indexer.m_indexingUnderWay;
        if (m_folder.isEmpty()) return;
        m_ended = std::make_shared<QPromise<void>>();
        m_ended->start();
        m_indexer.m_foldersBeingScanned.insert(m_folder, m_ended);
    }
    ~FolderScanMark() {
        --m_indexer.m_indexingUnderWay;
        if (!m_ended) return;
        m_indexer.m_foldersBeingScanned.remove(m_folder);
        m_ended->finish();
    }
    FolderScanMark(const FolderScanMark&) = delete;
    FolderScanMark& operator=(const FolderScanMark&) = delete;

private:
    DeviceIndexer& m_indexer;
    QString m_folder;
    std::shared_ptr<QPromise<void>> m_ended;
};

DeviceIndexer::DeviceIndexer(DatabaseService& database, VaultStorageService& vault)
    : m_database(database), m_vault(vault), m_covers(std::make_shared<CoverCache>(vault.coverCacheDirectory())) {}

DeviceIndexer::~DeviceIndexer() = default;

QCoro::Task<bool> DeviceIndexer::requestDeviceAudioPermission() { co_return true; }

TagReading DeviceIndexer::tagReading() const { return TagReading{.readTags = m_readFileTags, .covers = m_covers}; }

QCoro::Task<QList<Track>> DeviceIndexer::scanDirectoryForTracks(QString folderPath, RowStored onStored,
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

QCoro::Task<> DeviceIndexer::removeUnusedCovers() {
    if (m_indexingUnderWay > 0) co_return;
    QCoro::Task<QStringList> listing = m_database.getCoverPaths();
    const QStringList named = co_await listing;
    if (m_indexingUnderWay > 0) co_return;
    QCoro::Task<int> removing = runOffUiThread([covers = m_covers, inUse = QSet<QString>(named.begin(), named.end())] {
        return covers->removeUnused(inUse);
    });
    co_await removing;
}

QCoro::Task<QList<Track>> DeviceIndexer::scanAllWatchedFolders(RowStored onStored, bool withMusicFolder) {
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

QCoro::Task<std::optional<Track>> DeviceIndexer::_createTrackFromFile(QString path, bool copyToVault) {
    QCoro::Task<std::optional<Track>> making = runOffUiThread(
        [path, copyToVault, vault = &m_vault, reading = tagReading()] {
            return trackFromFile(path, copyToVault, *vault, reading);
        });
    co_return co_await making;
}

QCoro::Task<QList<Track>> DeviceIndexer::pickAndIndexDeviceFiles(bool copyToVault, RowStored onStored) {
    QCoro::Task<bool> asking = requestDeviceAudioPermission();
    co_await asking;
    QCoro::Task<QStringList> picking =
        m_vault.pickers().pickFiles(QStringLiteral("Select File"), QStringLiteral("Audio"), kPickableExtensions);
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

QCoro::Task<QList<Track>> DeviceIndexer::pickAndScanDeviceFolder(RowStored onStored) {
    QCoro::Task<bool> asking = requestDeviceAudioPermission();
    co_await asking;
    QCoro::Task<QString> picking =
        m_vault.pickers().pickFolder(QStringLiteral("Selecciona una carpeta de música del dispositivo"));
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

} // namespace velmora
