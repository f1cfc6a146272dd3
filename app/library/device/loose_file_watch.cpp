/*
 * Keeps a system watch on single files, with the watcher's own list as the only record of what is
 * followed. setFiles applies the difference between that list and the wanted one, and
 * onFileChanged passes on only those notifications that mean a deletion.
 */
#include "library/device/loose_file_watch.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace velmora {

LooseFileWatch::LooseFileWatch(QObject* parent) : QObject(parent) {
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &LooseFileWatch::onFileChanged);
}

void LooseFileWatch::setFiles(const QStringList& files) {
    const QStringList watchedList = m_watcher.files();
    const QSet<QString> watched(watchedList.begin(), watchedList.end());
    const QSet<QString> wanted(files.begin(), files.end());
    QStringList gone;
    for (const QString& file : watched)
        if (!wanted.contains(file)) gone.append(file);
    QStringList fresh;
    for (const QString& file : wanted)
        if (!watched.contains(file) && QFileInfo::exists(file)) fresh.append(file);
    if (!gone.isEmpty()) m_watcher.removePaths(gone);
    // A file the system refuses to watch is simply not followed.
    if (!fresh.isEmpty()) m_watcher.addPaths(fresh);
}

void LooseFileWatch::onFileChanged(const QString& file) {
    const QFileInfo info(file);
    // The signal also comes for edits, so a file that still exists is not reported.
    if (info.exists() || !info.dir().exists()) return;
    // Done before the signal, so that a handler calling setFiles finds the file already gone from
    // the watcher.
    if (m_watcher.files().contains(file)) m_watcher.removePath(file);
    Q_EMIT fileDeleted(file);
}

} // namespace velmora
