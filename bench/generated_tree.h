#pragma once

#include <QDir>
#include <QFile>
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

} // namespace velmora::bench
