#pragma once

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <cstdlib>

namespace velmora::bench {

// A device folder of `count` small files: 20 artists × 10 albums × 50 files
// for 10 000, every supported extension, some in upper case. Their paths.
inline QStringList generateMediaTree(const QString& root, int count) {
    const QStringList extensions{".mp3", ".m4a", ".FLAC", ".wav", ".opus", ".ogg", ".aac", ".webm", ".MP4", ".mkv"};
    QStringList files;
    const QByteArray bytes(16, '\0');
    for (int i = 0; i < count; ++i) {
        const QString folder = QStringLiteral("%1/Artista %2/Album %3").arg(root).arg(i / 500).arg(i / 50 % 10);
        if (i % 50 == 0) QDir().mkpath(folder);
        const QString path =
            QStringLiteral("%1/Artista %2 - Tema %3%4").arg(folder).arg(i / 500).arg(i).arg(extensions[i % 10]);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        file.write(bytes);
        files.append(path);
    }
    return files;
}

namespace detail {

inline QByteArray bigEndian32(quint32 value) {
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// An ID3v2.3 frame; its size is plain big-endian in this version.
inline QByteArray id3Frame(const char* id, const QByteArray& body) {
    return QByteArray(id, 4) + bigEndian32(quint32(body.size())) + QByteArray(2, '\0') + body;
}

inline QByteArray id3Text(const char* id, const QString& text) { return id3Frame(id, '\0' + text.toLatin1()); }

// A whole ID3v2.3 tag: names, track number and a front cover.
inline QByteArray id3Tag(const QString& title, const QString& artist, const QString& album, int track,
                  const QByteArray& cover) {
    const QByteArray frames = id3Text("TIT2", title) + id3Text("TPE1", artist) + id3Text("TALB", album) +
                              id3Text("TRCK", QString::number(track)) +
                              id3Frame("APIC", QByteArray("\0image/jpeg\0\x03\0", 14) + cover);
    const quint32 size = quint32(frames.size());
    // The tag's own size is written seven bits to a byte.
    const char syncSafe[] = {char((size >> 21) & 0x7f), char((size >> 14) & 0x7f), char((size >> 7) & 0x7f),
                             char(size & 0x7f)};
    return QByteArray("ID3\x03\0\0", 6) + QByteArray(syncSafe, 4) + frames;
}

// A JPEG of noise of about `bytes`, different for every seed.
inline QByteArray noisePicture(quint32 seed, int bytes) {
    QRandomGenerator random(seed);
    for (int side = 64;; side += 16) {
        QImage image(side, side, QImage::Format_RGB32);
        for (int y = 0; y < side; ++y) {
            auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
            for (int x = 0; x < side; ++x) line[x] = random.generate() | 0xff000000u;
        }
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        image.save(&buffer, "JPEG", 60);
        if (jpeg.size() >= bytes) return jpeg;
    }
}

} // namespace detail

// A device folder of `count` tagged MP3s in `albums` albums (20 artists),
// each file `audio` (MPEG frames without tags) behind an ID3v2 tag with its
// names and its album's picture of about `coverBytes`. Their paths.
inline QStringList generateTaggedMp3Tree(const QString& root, int count, int albums, const QByteArray& audio,
                                         int coverBytes) {
    QStringList files;
    const int perAlbum = count / albums;
    QByteArray cover;
    for (int i = 0; i < count; ++i) {
        const int album = i / perAlbum;
        const QString folder = QStringLiteral("%1/Artista %2/Disco %3").arg(root).arg(album % 20).arg(album);
        if (i % perAlbum == 0) {
            QDir().mkpath(folder);
            cover = detail::noisePicture(quint32(album + 1), coverBytes);
        }
        const QString path = QStringLiteral("%1/%2 - pista.mp3").arg(folder).arg(i % perAlbum + 1, 2, 10, QLatin1Char('0'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) std::abort();
        file.write(detail::id3Tag(QStringLiteral("Tema %1").arg(i), QStringLiteral("Artista %1").arg(album % 20),
                                  QStringLiteral("Disco %1").arg(album), i % perAlbum + 1, cover));
        file.write(audio);
        files.append(path);
    }
    return files;
}

} // namespace velmora::bench
