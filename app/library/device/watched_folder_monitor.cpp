/*
 * Turns directory notifications into one report per followed folder once its tree is quiet.
 * setFolders drops what is no longer wanted and starts a listing for each new folder; the listing
 * runs off the UI thread and its directories are then added to the watcher. A notification
 * restarts the timer of the folder it belongs to, and when that runs out the tree is listed again
 * and folderChanged is emitted.
 */
#include "library/device/watched_folder_monitor.h"

#include <QDir>
#include <QDirIterator>
#include <QPointer>

#include "core/detached_task.h"
#include "core/log_categories.h"
#include "core/off_ui_thread.h"

namespace velmora {

namespace {

// A folder and every folder under it; links are not followed, as in a scan.
QStringList treeOf(const QString& folder) {
    QStringList folders;
    if (!QFileInfo(folder).isDir()) return folders;
    folders.append(folder);
    QDirIterator entries(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) folders.append(entries.next());
    return folders;
}

// The slash keeps siblings apart: "/music" holds "/music/a" but not "/music2". A root such as "/"
// already ends in one and gets no second.
bool isInside(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

} // namespace

WatchedFolderMonitor::WatchedFolderMonitor(std::chrono::milliseconds settleTime, QObject* parent)
    : QObject(parent), m_settleTime(settleTime) {
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &WatchedFolderMonitor::onDirectoryChanged);
}

void WatchedFolderMonitor::setFolders(const QStringList& folders) {
    QStringList cleaned;
    // Folders are compared as text from here on, so "/music/" and "/music" must become the same
    // string.
    for (const QString& folder : folders) cleaned.append(QDir::cleanPath(QDir::fromNativeSeparators(folder)));
    cleaned.removeDuplicates();
    for (const QString& folder : std::as_const(m_folders)) {
        if (cleaned.contains(folder)) continue;
        QStringList unwatched;
        for (const QString& directory : m_watcher.directories()) {
            if (isInside(directory, folder)) unwatched.append(directory);
        }
        if (!unwatched.isEmpty()) m_watcher.removePaths(unwatched);
        // Deleting the timer cancels a pending report; take gives null when there is none, and
        // deleting null does nothing.
        delete m_settling.take(folder);
    }
    const QStringList added = [&] {
        QStringList fresh;
        for (const QString& folder : std::as_const(cleaned))
            if (!m_folders.contains(folder)) fresh.append(folder);
        return fresh;
    }();
    // Set after the new folders are worked out against the old list, and before the listings
    // start, since watchTree drops a folder it does not find here.
    m_folders = cleaned;
    for (const QString& folder : added) detach(watchTree(folder), "watching a folder");
}

int WatchedFolderMonitor::watchedDirectoryCount() const { return int(m_watcher.directories().size()); }

// The folder is taken by value because the coroutine outlives the caller's string.
QCoro::Task<> WatchedFolderMonitor::watchTree(QString folder) {
    QPointer<WatchedFolderMonitor> self(this);
    QCoro::Task<QStringList> listing = runOffUiThread([folder] { return treeOf(folder); });
    const QStringList tree = co_await listing;
    // The monitor may have been destroyed, or the folder dropped, while the listing ran.
    if (!self || !m_folders.contains(folder)) co_return;
    // Read after the wait, so directories that another listing added meanwhile are left out.
    const QStringList watchedList = m_watcher.directories();
    const QSet<QString> watched(watchedList.begin(), watchedList.end());
    QStringList fresh;
    for (const QString& directory : tree)
        if (!watched.contains(directory)) fresh.append(directory);
    if (fresh.isEmpty()) co_return;
    const QStringList refused = m_watcher.addPaths(fresh);
    if (!refused.isEmpty() && !m_refusalReported) {
        m_refusalReported = true;
        qCWarning(logLibrary).noquote()
            << "The system refused to watch" << refused.size()
            << "folders (on Linux the limit is fs.inotify.max_user_watches); files added there appear at the next "
               "start or rescan, starting with"
            << QDir::toNativeSeparators(refused.first());
    }
}

void WatchedFolderMonitor::onDirectoryChanged(const QString& path) {
    // The innermost followed folder holding the change is the one reported.
    QString owner;
    for (const QString& folder : std::as_const(m_folders)) {
        if (isInside(path, folder) && folder.size() > owner.size()) owner = folder;
    }
    if (owner.isEmpty()) return;
    // A reference into the hash: a missing entry is created as null, and the new timer is stored
    // through it.
    QTimer*& timer = m_settling[owner];
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setInterval(m_settleTime);
        connect(timer, &QTimer::timeout, this, [this, owner] { settled(owner); });
    }
    // Starting a running timer begins its wait again: with 2000 ms, changes at 0 and 1500 give one
    // report at 3500.
    timer->start();
}

void WatchedFolderMonitor::settled(const QString& folder) {
    detach(watchTree(folder), "watching a folder");
    Q_EMIT folderChanged(folder);
}

} // namespace velmora
