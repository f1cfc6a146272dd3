#pragma once

#include <QDirIterator>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "library/device/indexed_track.h"
#include "records/indexed_file.h"
#include "records/track.h"

namespace velmora {

// The device records of one folder tree, handed out a batch at a time so that
// each batch can be stored before the next is read. Files the library already
// holds unchanged are passed over, so a rescan of an unchanged tree costs the
// listing alone. Symbolic links are neither listed nor followed, so a link
// loop cannot keep the walk going. Blocks on the file system: use it off the
// UI thread, from one thread at a time.
class DeviceFolderWalk {
public:
    // `known`: the library's files under `folder`, by stored path.
    DeviceFolderWalk(QString folder, QHash<QString, IndexedFile> known, TagReading reading);

    // Records of up to `limit` more new or changed files; empty once the
    // whole tree has been read. Their tags are read on several threads.
    QList<Track> nextTracks(int limit);

    // Once the walk has ended: the tracks of known files it did not meet.
    // Nothing when the folder itself was not there (a drive not mounted is
    // no reason to forget its music).
    QStringList vanishedTrackIds() const;

    // After a read failed part-way: the walk has not seen the whole tree, so
    // nothing counts as vanished.
    void stopAfterFailure() { m_folderFound = false; }

private:
    std::optional<QString> folderCoverFor(const QString& folder);

    QString m_folder;
    QHash<QString, IndexedFile> m_known;
    TagReading m_reading;
    std::unique_ptr<QDirIterator> m_iterator;
    bool m_folderFound = false;
    QSet<QString> m_seen;
    QHash<QString, std::optional<QString>> m_folderCovers;
};

} // namespace velmora
