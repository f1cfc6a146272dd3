#pragma once

#include <QDirIterator>
#include <QList>
#include <QString>

#include <memory>

#include "records/track.h"

namespace velmora {

// The device records of one folder tree, handed out a batch at a time so that
// each batch can be stored before the next is read. Symbolic links are neither
// listed nor followed, so a link loop cannot keep the walk going. Blocks on the
// file system: use it off the UI thread, from one thread at a time.
class DeviceFolderWalk {
public:
    explicit DeviceFolderWalk(QString folder);

    // Up to `limit` more records; empty once the whole tree has been read.
    QList<Track> nextTracks(int limit);

private:
    QString m_folder;
    std::unique_ptr<QDirIterator> m_iterator;
};

} // namespace velmora
