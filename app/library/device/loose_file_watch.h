#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>

namespace velmora {

// Follows device files the library holds outside any watched folder (files
// added one by one, files of a folder that is no longer watched) and says
// when one is deleted. A file whose folder went with it (an unplugged drive)
// is not reported: it may come back.
class LooseFileWatch : public QObject {
    Q_OBJECT

public:
    explicit LooseFileWatch(QObject* parent = nullptr);

    // Follows exactly these files from now on.
    void setFiles(const QStringList& files);

Q_SIGNALS:
    void fileDeleted(const QString& file);

private:
    void onFileChanged(const QString& file);

    QFileSystemWatcher m_watcher;
};

} // namespace velmora
