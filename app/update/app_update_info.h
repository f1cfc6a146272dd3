#pragma once

#include <QMetaType>
#include <QString>

namespace velmora {

// What an update check found on the update server.
struct AppUpdateInfo {
    Q_GADGET
    Q_PROPERTY(QString version MEMBER version)
    Q_PROPERTY(QString releaseNotes MEMBER releaseNotes)
    Q_PROPERTY(QString downloadUrl MEMBER downloadUrl)
    Q_PROPERTY(bool hasUpdate MEMBER hasUpdate)
public:
    QString version;
    QString releaseNotes;
    QString downloadUrl;
    bool hasUpdate = false;
};

} // namespace velmora
