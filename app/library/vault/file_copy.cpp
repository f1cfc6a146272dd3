/*
 * Streams one file into another through a single reused buffer; the bytes gather in QSaveFile's
 * temporary file until the commit puts them in place.
 */
#include "library/vault/file_copy.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

namespace velmora {

namespace {

constexpr qint64 kChunkBytes = 256 * 1024;

[[noreturn]] void fail(const QString& from, const QString& to, const QString& reason) {
    throw FileCopyError(QStringLiteral("Cannot copy %1 to %2: %3").arg(from, to, reason).toStdString());
}

} // namespace

void copyFileInChunks(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) fail(from, to, source.errorString());
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) fail(from, to, target.errorString());
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(chunk.data(), kChunkBytes);
        if (read < 0) fail(from, to, source.errorString());
        if (read == 0) break;
        if (target.write(chunk.constData(), read) != read) fail(from, to, target.errorString());
    }
    // Only this step replaces `to`; a throw above destroys `target` uncommitted, which discards
    // the partial data and leaves the old file as it was.
    if (!target.commit()) fail(from, to, target.errorString());
}

} // namespace velmora
