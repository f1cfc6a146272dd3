#include "library/tags/cover_cache.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMutexLocker>
#include <QSaveFile>

#include <utility>

namespace velmora {

namespace {

// A picture newer than this may have been written for a row that a scan
// under way has not stored yet; it is left for a later tidy-up.
constexpr qint64 kSettleSeconds = 10 * 60;
// An album's tracks hold the same picture, and one thread often reads them
// one after another: each thread remembers the last picture it stored, if
// small, and a picture equal to it costs a comparison instead of a hash.
constexpr qsizetype kRememberedPictureBytes = 1024 * 1024;

struct RememberedPicture {
    const CoverCache* cache = nullptr;
    int generation = -1;
    QByteArray bytes;
    std::optional<QString> file;
};
thread_local RememberedPicture lastStored;

const QString kJpeg = QStringLiteral(".jpg");
const QString kPng = QStringLiteral(".png");

} // namespace

CoverCache::CoverCache(QString directory) : m_directory(QDir::cleanPath(std::move(directory))) {}

std::optional<QString> CoverCache::store(const QByteArray& picture) {
    if (picture.isEmpty()) return std::nullopt;
    const int generation = m_generation.load();
    if (lastStored.cache == this && lastStored.generation == generation && lastStored.bytes == picture)
        return lastStored.file;
    std::optional<QString> file = storeHashed(picture);
    if (picture.size() <= kRememberedPictureBytes) lastStored = RememberedPicture{this, generation, picture, file};
    return file;
}

std::optional<QString> CoverCache::storeHashed(const QByteArray& picture) {
    const QByteArray hash = QCryptographicHash::hash(picture, QCryptographicHash::Sha1).toHex();
    {
        QMutexLocker lock(&m_mutex);
        if (const auto found = m_known.constFind(hash); found != m_known.constEnd()) return *found;
    }
    const QString base = m_directory + QLatin1Char('/') + QString::fromLatin1(hash);
    std::optional<QString> file;
    if (QFileInfo::exists(base + kJpeg))
        file = base + kJpeg;
    else if (QFileInfo::exists(base + kPng))
        file = base + kPng;
    else
        file = write(base, picture);
    // Two threads meeting the same new picture both write it; the rename
    // makes either file whole, and both name the same one.
    QMutexLocker lock(&m_mutex);
    m_known.insert(hash, file);
    return file;
}

std::optional<QString> CoverCache::write(const QString& base, const QByteArray& picture) const {
    QByteArray bytes = picture;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxCoverSide || size.height() > kMaxCoverSide))
        reader.setScaledSize(size.scaled(kMaxCoverSide, kMaxCoverSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    // Readers that cannot scale while decoding hand back the whole picture.
    if (image.width() > kMaxCoverSide || image.height() > kMaxCoverSide)
        image = image.scaled(kMaxCoverSide, kMaxCoverSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    // Transparency needs a format that keeps it; photographs stay small as JPEG.
    const bool transparent = image.hasAlphaChannel();
    const QString path = base + (transparent ? kPng : kJpeg);
    if (!QDir().mkpath(m_directory)) return std::nullopt;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, transparent ? "PNG" : "JPG", 90) || !file.commit())
        return std::nullopt;
    return path;
}

int CoverCache::removeUnused(const QSet<QString>& inUse) {
    int removed = 0;
    const QDateTime settled = QDateTime::currentDateTime().addSecs(-kSettleSeconds);
    QMutexLocker lock(&m_mutex);
    QDirIterator entries(m_directory, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (inUse.contains(path) || entries.fileInfo().lastModified() > settled || !QFile::remove(path)) continue;
        ++removed;
    }
    // What was forgotten on disk is forgotten here too; it is written again when met.
    ++m_generation;
    m_known.removeIf([&inUse](const auto& entry) { return entry.value() && !inUse.contains(*entry.value()); });
    return removed;
}

} // namespace velmora
