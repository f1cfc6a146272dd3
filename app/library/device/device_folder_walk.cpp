/*
 * Walks a folder tree lazily and turns the media files that differ from the known ones into
 * tracks, one batch per call. Listing and comparing happen on the calling thread, while tag
 * reading is spread over pool threads. Each call also adds to the set of paths met, so the
 * vanished files can be worked out only after nextTracks has come back empty.
 */
#include "library/device/device_folder_walk.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

#include <utility>

#include "library/device/device_track.h"
#include "library/tags/folder_cover.h"

namespace velmora {

DeviceFolderWalk::DeviceFolderWalk(QString folder, QHash<QString, IndexedFile> known, TagReading reading)
    : m_folder(std::move(folder)), m_known(std::move(known)), m_reading(std::move(reading)) {}

QList<Track> DeviceFolderWalk::nextTracks(int limit) {
    if (!m_iterator) {
        // Opened on first use, so that even opening the folder happens off the UI thread.
        m_folderFound = QFileInfo(m_folder).isDir();
        if (!m_folderFound) return {};
        m_iterator = std::make_unique<QDirIterator>(
            QDir::cleanPath(m_folder), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    }
    QList<FoundMediaFile> changed;
    // The limit counts changed files, not listed ones, so one call may pass thousands of unchanged
    // files.
    while (changed.size() < limit && m_iterator->hasNext()) {
        const QString path = m_iterator->next();
        if (!isSupportedMediaFile(path)) continue;
        const QString stored = storedFilePath(path);
        // Noted before the comparison below, since an unchanged file that is skipped must still
        // count as present.
        m_seen.insert(stored);
        const QFileInfo info = m_iterator->fileInfo();
        const qint64 size = info.size();
        const qint64 modified = info.lastModified().toMSecsSinceEpoch();
        if (const auto known = m_known.constFind(stored); known != m_known.constEnd() && known->matches(size, modified))
            continue;
        changed.append(FoundMediaFile{
            .inputPath = stored,
            .storedPath = stored,
            .source = TrackSource::Device,
            .sizeBytes = size,
            .modifiedMs = modified,
            .folderCover = m_reading.readTags ? folderCoverFor(info.path()) : std::nullopt,
        });
    }
    // Reading tags is most of the work; every core takes a share.
    const TagReading reading = m_reading;
    // Gives one track per changed file, in order, so an empty result means nothing was left to
    // list.
    return QtConcurrent::blockingMapped<QList<Track>>(
        changed, [reading](const FoundMediaFile& file) { return indexMediaFile(file, reading); });
}

std::optional<QString> DeviceFolderWalk::folderCoverFor(const QString& folder) {
    auto found = m_folderCovers.find(folder);
    // A folder without a picture is remembered too, so twelve tracks in it cost one search.
    if (found == m_folderCovers.end()) found = m_folderCovers.insert(folder, folderCoverIn(folder));
    return *found;
}

QStringList DeviceFolderWalk::vanishedTrackIds() const {
    QStringList ids;
    if (!m_folderFound) return ids;
    for (auto known = m_known.cbegin(); known != m_known.cend(); ++known) {
        if (!m_seen.contains(known.key())) ids.append(known->trackId);
    }
    return ids;
}

} // namespace velmora
