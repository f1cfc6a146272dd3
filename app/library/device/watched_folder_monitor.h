#pragma once

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <chrono>

#include <qcoro/qcorotask.h>

namespace velmora {

// Follows the watched folders and all their sub-folders through the file
// system's notifications. Changes come in bursts (a copy of an album is a
// thousand of them), so a folder is reported once its tree has been quiet for
// the settle time. Sub-folders made later are followed from the report on.
// Where the system refuses more watches, the program says so once on the
// error stream and those folders go unwatched. Lives on the UI thread; lists
// folders on pool threads.
class WatchedFolderMonitor : public QObject {
    Q_OBJECT

public:
    explicit WatchedFolderMonitor(std::chrono::milliseconds settleTime, QObject* parent = nullptr);

    void setSettleTime(std::chrono::milliseconds settleTime) { m_settleTime = settleTime; }

    // Follows exactly these folders from now on.
    void setFolders(const QStringList& folders);
    // The folders being followed that hold a watch of the system, the folders
    // themselves and their sub-folders alike.
    int watchedDirectoryCount() const;

Q_SIGNALS:
    // Something in the tree of `folder` (one given to setFolders) was added,
    // changed, renamed or removed, and the tree has settled since.
    void folderChanged(const QString& folder);

private:
    void onDirectoryChanged(const QString& path);
    QCoro::Task<> watchTree(QString folder);
    void settled(const QString& folder);

    std::chrono::milliseconds m_settleTime;
    QFileSystemWatcher m_watcher;
    QStringList m_folders;
    QHash<QString, QTimer*> m_settling;
    bool m_refusalReported = false;
};

} // namespace velmora
