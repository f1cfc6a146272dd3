#include "services/youtube_service.h"

namespace velmora {

YouTubeAudioService& YouTubeAudioService::instance() {
    static YouTubeAudioService service;
    return service;
}

QCoro::Task<QString> YouTubeAudioService::getStreamUri(QString videoId, bool) {
    // No video service client is connected in this build, so no stream can be resolved.
    throw StreamUnavailableError("no stream source for " + videoId.toStdString());
    co_return QString();
}

void YouTubeAudioService::dispose() {}

} // namespace velmora
