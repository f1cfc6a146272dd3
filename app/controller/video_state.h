/*
 * Shows QML the video output, the display mode and whether there is a picture, with calls to
 * change the mode or stream.
 */
#pragma once

#include <QtQmlIntegration>

#include "controller/area_state.h"
#include "video/video_output.h"
#include "records/enums.h"

namespace velmora {

// Where the picture is shown and whether there is one.
class VideoState : public velmora::AreaState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through the controller")
    Q_PROPERTY(velmora::VideoOutput* output READ output CONSTANT)
    Q_PROPERTY(velmora::VideoDisplayMode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY hasVideoChanged)
    Q_PROPERTY(bool currentStreamHasVideo READ currentStreamHasVideo NOTIFY currentStreamHasVideoChanged)

public:
    VideoState(AppController& controller, QObject* parent);

    // The property is CONSTANT: QML may keep the first pointer it reads, so the same output has to
    // serve for this object's whole life.
    VideoOutput* output() const;
    VideoDisplayMode mode() const;
    bool hasVideo() const;
    bool currentStreamHasVideo() const;

    Q_INVOKABLE void setMode(velmora::VideoDisplayMode mode);
    Q_INVOKABLE void cycleMode();
    Q_INVOKABLE void toggleFullscreen();
    Q_INVOKABLE void switchToVideoStream();
    // A method has no NOTIFY signal, so a binding that calls it is not evaluated again when a
    // download finishes, only when something else it reads changes.
    Q_INVOKABLE bool isVideoDownloadedInVault(const QString& videoId) const;

Q_SIGNALS:
    void modeChanged();
    void hasVideoChanged();
    void currentStreamHasVideoChanged();
};

} // namespace velmora
