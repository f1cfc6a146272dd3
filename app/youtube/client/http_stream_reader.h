#pragma once

#include <QByteArray>
#include <QPointer>

#include <optional>

#include "core/deferred_delete.h"
#include "youtube/client/video_service_client.h"
#include "core/coroutine_wakeup.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace velmora {

// A stream's bytes fetched over HTTP(S) in consecutive byte ranges, the way the
// service expects long streams to be fetched (one long request is throttled).
// A server that ignores ranges answers with the whole stream at once, which is
// taken as it comes, to its end when it gives no length. Redirects are
// followed, a few at most and never from https to plain http. At most a few
// megabytes are buffered at any time.
class HttpStreamReader final : public StreamByteReader {
public:
    // Bytes asked for per request.
    static constexpr qint64 kRangeBytes = 10 * 1024 * 1024;
    // Bytes handed out per piece, unless the range ends first.
    static constexpr qint64 kChunkBytes = 1024 * 1024;

    // `network` must outlive the reader.
    HttpStreamReader(QNetworkAccessManager* network, MediaStream stream);
    ~HttpStreamReader() override;

    QCoro::Task<std::optional<QByteArray>> nextChunk() override;

private:
    void requestRange();
    // Whether the status of the answer that carries the stream is known.
    bool hasAnswer() const;
    // Moves what the current answer has brought so far into m_pending.
    void takeArrivedBytes();
    // Decides from the status line what the answer carries; throws when it carries no stream bytes.
    void checkAnswer();
    // After the current answer has been read to its end: throws when it broke off.
    void finishRange();

    QPointer<QNetworkAccessManager> m_network;
    MediaStream m_stream;
    DeferredPtr<CoroutineWakeup> m_wake;
    QPointer<QNetworkReply> m_reply;
    // Received but not yet handed out; pieces are cut from it.
    QByteArray m_pending;
    bool m_answerChecked = false;
    // Whether the server sent the whole stream in one answer rather than a range.
    bool m_wholeAnswer = false;
    // Bytes the current answer should carry; unknown (-1) without a length.
    qint64 m_answerLength = -1;
    qint64 m_answerReceived = 0;
    // Bytes of the stream received so far, handed out or not.
    qint64 m_offset = 0;
    std::optional<qint64> m_totalLength;
    bool m_finished = false;
};

} // namespace velmora
