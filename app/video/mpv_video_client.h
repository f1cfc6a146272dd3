#pragma once

#include <QObject>
#include <QSize>

#include <mpv/client.h>

namespace velmora {

// The video output's own client on the player's mpv core, so that the
// player's event loop stays untouched: it keeps mpv's on-screen messages out
// of the picture and follows the size at which the picture is displayed.
// Events are drained on the thread that owns this object.
class MpvVideoClient : public QObject {
    Q_OBJECT
public:
    MpvVideoClient(mpv_handle* player, QObject* parent);
    // Lets go of the core: destroy this before the player's handle.
    ~MpvVideoClient() override;

Q_SIGNALS:
    // The display size of the video, after aspect and rotation; empty while there is no video.
    void pictureSizeChanged(QSize size);

private:
    void drainEvents();

    mpv_handle* m_client = nullptr;
    QSize m_pictureSize;
};

} // namespace velmora
