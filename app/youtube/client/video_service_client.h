#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include <qcoro/qcorotask.h>

namespace velmora {

// The video service could not answer: the helper program is missing or failed,
// its answer was unreadable, the video has no streams, or the network broke.
class VideoServiceError : public std::runtime_error {
public:
    // What the failure says about the helper program itself, which the user
    // has to mend: it is missing or cannot run, or it is too old for what the
    // service answers today. Anything else (network, video) is `other`.
    enum class Cause { other, programUnavailable, programOutdated };

    explicit VideoServiceError(const std::string& what, Cause cause = Cause::other)
        : std::runtime_error(what), m_cause(cause) {}

    Cause cause() const { return m_cause; }

private:
    Cause m_cause;
};

// One entry of a search's first page.
struct VideoSearchResult {
    QString videoId;
    QString title;
    // May be empty: not every result names its channel.
    QString author;
    std::optional<int> durationSeconds;
};

// One way a video can be fetched.
struct MediaStream {
    // The service's numeric format code (18 and 22 are its muxed MP4 formats).
    int formatTag = 0;
    // As the service names it ("mp4", "webm", …); compare it in lower case.
    QString container;
    qint64 bitsPerSecond = 0;
    // 0 when the service does not say.
    qint64 sizeBytes = 0;
    // Absolute http(s) address that the media engine can open as it is.
    QUrl url;
    // Sent with every request for the stream's bytes.
    QList<std::pair<QByteArray, QByteArray>> httpHeaders;
    // False for the streams of a dubbed or described audio track when the
    // video also has its original one.
    bool onDefaultAudioTrack = true;
};

struct StreamManifest {
    // Picture and sound in one file, in the service's order.
    QList<MediaStream> muxed;
    QList<MediaStream> audioOnly;
};

// The stream with the largest bitrate, preferring the default audio track
// whenever one of the streams is on it; the first such stream on a tie.
// `streams` must not be empty.
const MediaStream& highestBitrate(const QList<MediaStream>& streams);

// A stream's bytes in order, a piece at a time, so that nobody has to hold it whole.
class StreamByteReader {
public:
    virtual ~StreamByteReader() = default;
    // The next piece (never empty), or nothing once every byte has come.
    // Throws VideoServiceError when the transfer breaks.
    virtual QCoro::Task<std::optional<QByteArray>> nextChunk() = 0;
};

// What the player needs from the video service. Callers keep the client
// (and each reader) alive until the operations they started have ended;
// closing it makes those operations fail soon instead.
class VideoServiceClient {
public:
    virtual ~VideoServiceClient() = default;

    // The first page of video results, in the service's order.
    virtual QCoro::Task<QList<VideoSearchResult>> search(QString query) = 0;
    // Fails for an id the service rejects, an unavailable video or one without streams.
    virtual QCoro::Task<StreamManifest> streamManifest(QString videoId) = 0;
    virtual std::unique_ptr<StreamByteReader> streamBytes(MediaStream stream) = 0;
    // Ends running requests and helper programs; the client is not used afterwards.
    virtual void close() = 0;
};

} // namespace velmora
