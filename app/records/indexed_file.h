#pragma once

#include <QString>
#include <QtGlobal>

namespace velmora {

// What the library knows of a file it indexed: its record, and the size and
// modification time the file had then. A file found with the same two is
// taken as unchanged and not read again.
struct IndexedFile {
    QString trackId;
    qint64 sizeBytes = 0;
    qint64 modifiedMs = 0;

    bool matches(qint64 size, qint64 modified) const {
        return modifiedMs != 0 && sizeBytes == size && modifiedMs == modified;
    }
};

} // namespace velmora
