#pragma once

#include <QString>
#include <stdexcept>

#include <qcoro/qcorotask.h>

namespace velmora {

class StreamUnavailableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The process-wide YouTube client: search, stream addresses and downloads.
class YouTubeAudioService {
public:
    static YouTubeAudioService& instance();

    // The address of a stream of the video, audio only or with picture.
    // Throws when no stream can be had.
    QCoro::Task<QString> getStreamUri(QString videoId, bool audioOnly);

    // Closes the video service client; called once when the application ends.
    void dispose();

private:
    YouTubeAudioService() = default;
};

} // namespace velmora
