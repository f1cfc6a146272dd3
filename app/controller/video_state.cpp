/*
 * Forwards picture state and display commands to the application controller and keeps none of it
 * here. Mode changes are direct calls, while the switch to a video stream is a detached operation
 * whose outcome the caller does not receive.
 */
#include "controller/video_state.h"

#include "controller/app_controller.h"
#include "core/detached_task.h"

namespace velmora {

VideoState::VideoState(AppController& controller, QObject* parent) : AreaState(controller, parent) {}

VideoOutput* VideoState::output() const { return controller().videoController(); }
VideoDisplayMode VideoState::mode() const { return controller().videoDisplayMode(); }
bool VideoState::hasVideo() const { return controller().hasVideo(); }
bool VideoState::currentStreamHasVideo() const { return controller().currentStreamHasVideo(); }

void VideoState::setMode(VideoDisplayMode mode) { controller().setVideoMode(mode); }
void VideoState::cycleMode() { controller().cycleVideoMode(); }
void VideoState::toggleFullscreen() { controller().toggleFullscreen(); }
void VideoState::switchToVideoStream() {
    detach(controller().switchCurrentTrackToVideoStream(), "switchCurrentTrackToVideoStream");
}
bool VideoState::isVideoDownloadedInVault(const QString& videoId) const {
    // An empty id becomes nullopt, so the controller sees "no video" and not an id of zero length;
    // "abc" is passed on as it is.
    return controller().isVideoDownloadedInVault(videoId.isEmpty() ? std::nullopt : std::optional(videoId));
}

} // namespace velmora
