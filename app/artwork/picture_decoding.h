#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace velmora {

// Decodes a picture no larger than needed to cover `target` (aspect kept),
// so that a long list never holds full-size covers. A null image when the
// data is not a picture. Blocking: call it off the UI thread.
QImage decodePictureFile(const QString& path, QSize target);
QImage decodePictureBytes(const QByteArray& bytes, QSize target);

} // namespace velmora
