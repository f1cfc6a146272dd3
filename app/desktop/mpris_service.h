#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QWindow>

#include <memory>

namespace velmora {
class AppController;
}

namespace velmora::desktop {

class MprisPlayer;

// The bus name of the running program: media controls find it there, and a
// second start hands its files to whoever owns it.
inline const QString kMprisBusName = QStringLiteral("org.mpris.MediaPlayer2.velmora");
inline const QString kMprisObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");

// The program's media controls on the session bus, for as long as it exists.
class MprisService {
public:
    // Null when there is no session bus or the name is taken; the program then
    // runs without media controls and says nothing about it.
    static std::unique_ptr<MprisService> publish(AppController& controller, QWindow* window,
                                                 QDBusConnection bus = QDBusConnection::sessionBus());
    ~MprisService();

    MprisService(const MprisService&) = delete;
    MprisService& operator=(const MprisService&) = delete;

private:
    explicit MprisService(QDBusConnection bus);

    QDBusConnection m_bus;
    // The object the two interfaces hang from.
    QObject m_published;
};

} // namespace velmora::desktop
