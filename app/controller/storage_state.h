#pragma once

#include <QStringList>
#include <QtQmlIntegration>

#include "controller/area_state.h"
#include "controller/pending_operation.h"

namespace velmora {

// The vault and the device folders: figures for the storage center and the
// sidebar, and the operations whose counts the snack bars report.
class StorageState : public velmora::AreaState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through the controller")
    Q_PROPERTY(QString vaultPath READ vaultPath NOTIFY vaultPathChanged)
    Q_PROPERTY(qint64 vaultSizeBytes READ vaultSizeBytes NOTIFY vaultSizeBytesChanged)
    Q_PROPERTY(QString formattedVaultSize READ formattedVaultSize NOTIFY formattedVaultSizeChanged)
    Q_PROPERTY(int vaultTrackCount READ vaultTrackCount NOTIFY vaultTrackCountChanged)
    Q_PROPERTY(int deviceTrackCount READ deviceTrackCount NOTIFY deviceTrackCountChanged)
    Q_PROPERTY(QStringList watchedFolders READ watchedFolders NOTIFY watchedFoldersChanged)
    Q_PROPERTY(bool isScanningDevice READ isScanningDevice NOTIFY isScanningDeviceChanged)
    // How many files the running scan or import has stored, a few times a second.
    Q_PROPERTY(int scanIndexedCount READ scanIndexedCount NOTIFY scanIndexedCountChanged)
    // Whether indexing reads the files' tags and pictures.
    Q_PROPERTY(bool readFileTags READ readFileTags NOTIFY readFileTagsChanged)

public:
    StorageState(AppController& controller, QObject* parent);

    QString vaultPath() const;
    qint64 vaultSizeBytes() const;
    QString formattedVaultSize() const;
    int vaultTrackCount() const;
    int deviceTrackCount() const;
    QStringList watchedFolders() const;
    bool isScanningDevice() const;
    int scanIndexedCount() const;
    bool readFileTags() const;

    // Each resolves with the number of tracks exported, found or imported.
    // A failure is rejected with its reason in Spanish where it is known (the
    // library file refusing a write), else with the error's own text.
    Q_INVOKABLE velmora::PendingOperation exportVaultBackup();
    Q_INVOKABLE velmora::PendingOperation rescanAllDeviceFolders();
    Q_INVOKABLE velmora::PendingOperation importFilesFromDevice(bool copyToVault);
    Q_INVOKABLE velmora::PendingOperation addAndScanDeviceFolder();
    Q_INVOKABLE velmora::PendingOperation removeWatchedFolder(const QString& path);
    Q_INVOKABLE velmora::PendingOperation refreshLibraryAndStorage();
    Q_INVOKABLE void setReadFileTags(bool read);

Q_SIGNALS:
    void vaultPathChanged();
    void vaultSizeBytesChanged();
    void formattedVaultSizeChanged();
    void vaultTrackCountChanged();
    void deviceTrackCountChanged();
    void watchedFoldersChanged();
    void isScanningDeviceChanged();
    void scanIndexedCountChanged();
    void readFileTagsChanged();
};

} // namespace velmora
