/*
 * Reads pictures from a file or from bytes in memory through one shared routine, which has the
 * reader shrink large ones while decoding.
 */
#include "artwork/picture_decoding.h"

#include <QBuffer>
#include <QImageReader>

namespace velmora {

namespace {

QImage decode(QImageReader& reader, QSize target) {
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Only a picture larger on both sides is scaled, so none is enlarged: for 300x300, 1200x600 is
    // read as 600x300, but 1200x200 as it is.
    if (full.isValid() && target.isValid() && full.width() > target.width() && full.height() > target.height())
        reader.setScaledSize(full.scaled(target, Qt::KeepAspectRatioByExpanding));
    return reader.read();
}

} // namespace

QImage decodePictureFile(const QString& path, QSize target) {
    QImageReader reader(path);
    return decode(reader, target);
}

QImage decodePictureBytes(const QByteArray& bytes, QSize target) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return decode(reader, target);
}

} // namespace velmora
