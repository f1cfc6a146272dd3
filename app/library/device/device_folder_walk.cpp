#include "library/device/device_folder_walk.h"

#include <QDir>
#include <QFileInfo>

#include "library/device/device_track.h"

namespace velmora {

DeviceFolderWalk::DeviceFolderWalk(QString folder) : m_folder(std::move(folder)) {}

QList<Track> DeviceFolderWalk::nextTracks(int limit) {
    if (!m_iterator) {
        // Opened on first use, so that even opening the folder happens off the UI thread.
        if (!QFileInfo(m_folder).isDir()) return {};
        m_iterator = std::make_unique<QDirIterator>(
            QDir::cleanPath(m_folder), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    }
    QList<Track> tracks;
    while (tracks.size() < limit && m_iterator->hasNext()) {
        const QString path = m_iterator->next();
        if (!isSupportedMediaFile(path)) continue;
        const QString stored = storedFilePath(path);
        tracks.append(trackFromMediaFile(stored, stored, TrackSource::device, m_iterator->fileInfo().size()));
    }
    return tracks;
}

} // namespace velmora
