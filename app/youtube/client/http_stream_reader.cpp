#include "youtube/client/http_stream_reader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include "core/transfer_stall_limit.h"

namespace velmora {

namespace {

// What the reply may hold before Qt stops reading from the connection.
constexpr qint64 kReadBufferBytes = 4 * 1024 * 1024;
// Hosts move a stream once or twice; a longer chain is going round in circles.
constexpr int kRedirectLimit = 10;

bool isRedirect(int status) { return status >= 300 && status < 400 && status != 304; }

struct ContentRange {
    qint64 first;
    qint64 last;
    std::optional<qint64> total;
};

std::optional<ContentRange> contentRangeOf(const QNetworkReply& reply) {
    static const QRegularExpression form(QStringLiteral("^bytes\\s+(\\d{1,18})-(\\d{1,18})/(\\d{1,18}|\\*)$"));
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(reply.rawHeader("Content-Range")).trimmed());
    if (!match.hasMatch()) return std::nullopt;
    ContentRange range{match.captured(1).toLongLong(), match.captured(2).toLongLong(), std::nullopt};
    if (match.captured(3) != QLatin1String("*")) range.total = match.captured(3).toLongLong();
    if (range.last < range.first || (range.total && range.last >= *range.total)) return std::nullopt;
    return range;
}

VideoServiceError transferError(const QString& why) {
    return VideoServiceError("stream transfer failed: " + why.toStdString());
}

} // namespace

HttpStreamReader::HttpStreamReader(QNetworkAccessManager* network, MediaStream stream)
    : m_network(network), m_stream(std::move(stream)), m_wake(new CoroutineWakeup) {}

HttpStreamReader::~HttpStreamReader() {
    if (m_reply) {
        m_reply->abort();
        m_reply->deleteLater();
    }
}

QCoro::Task<std::optional<QByteArray>> HttpStreamReader::nextChunk() {
    CoroutineWakeup& wakeup = *m_wake;
    while (!m_finished) {
        if (!m_reply) requestRange();
        while (true) {
            if (!m_answerChecked) {
                if (!hasAnswer()) {
                    co_await wakeup;
                    if (!m_reply) throw transferError(QStringLiteral("the request is gone"));
                    continue;
                }
                checkAnswer();
                if (m_finished) co_return std::nullopt;
            }
            if (m_pending.size() < kChunkBytes) takeArrivedBytes();
            if (m_pending.size() >= kChunkBytes || m_reply->isFinished()) break;
            co_await wakeup;
            if (!m_reply) throw transferError(QStringLiteral("the request is gone"));
        }
        if (!m_pending.isEmpty()) {
            QByteArray piece = m_pending.left(kChunkBytes);
            m_pending.remove(0, piece.size());
            co_return piece;
        }
        finishRange();
    }
    co_return std::nullopt;
}

bool HttpStreamReader::hasAnswer() const {
    if (m_reply->isFinished()) return true;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt follows a redirect on its own; the status of the answer that moves
    // the stream elsewhere is not the stream's.
    return status.isValid() && !isRedirect(status.toInt());
}

void HttpStreamReader::takeArrivedBytes() {
    // Everything at once: only a read that empties the reply lets Qt fetch
    // more once its read buffer has been full, which an answer without a
    // length reaches after the first few megabytes.
    const QByteArray arrived = m_reply->readAll();
    m_answerReceived += arrived.size();
    m_offset += arrived.size();
    m_pending += arrived;
}

void HttpStreamReader::requestRange() {
    if (!m_network) throw transferError(QStringLiteral("the client is closed"));
    QNetworkRequest request(m_stream.url);
    for (const auto& [name, value] : m_stream.httpHeaders) request.setRawHeader(name, value);
    // Bytes exactly as stored: a compressed answer would not match its announced length.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setRawHeader(
        "Range", "bytes=" + QByteArray::number(m_offset) + '-' + QByteArray::number(m_offset + kRangeBytes - 1));
    request.setTransferTimeout(int(std::chrono::milliseconds(kTransferStallLimit).count()));
    // Stream hosts send clients on to another server; never from https to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kRedirectLimit);
    m_reply = m_network->get(request);
    m_reply->setReadBufferSize(kReadBufferBytes);
    m_answerChecked = false;
    m_wholeAnswer = false;
    m_answerLength = -1;
    m_answerReceived = 0;
    CoroutineWakeup* wake = m_wake.get();
    QObject::connect(m_reply, &QNetworkReply::metaDataChanged, wake, &CoroutineWakeup::wake);
    QObject::connect(m_reply, &QNetworkReply::redirected, wake, &CoroutineWakeup::wake);
    QObject::connect(m_reply, &QNetworkReply::readyRead, wake, &CoroutineWakeup::wake);
    QObject::connect(m_reply, &QNetworkReply::finished, wake, &CoroutineWakeup::wake);
    QObject::connect(m_reply, &QObject::destroyed, wake, &CoroutineWakeup::wake);
}

void HttpStreamReader::checkAnswer() {
    m_answerChecked = true;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) throw transferError(m_reply->errorString());
    const int code = status.toInt();
    if (code == 206) {
        const std::optional<ContentRange> range = contentRangeOf(*m_reply);
        if (!range || range->first != m_offset)
            throw transferError(QStringLiteral("the server sent another byte range"));
        m_answerLength = range->last - range->first + 1;
        m_totalLength = range->total;
    } else if (code == 200 && m_offset == 0) {
        m_wholeAnswer = true;
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid()) m_answerLength = length.toLongLong();
    } else if (code == 416 && (m_offset == 0 || (m_totalLength && m_offset >= *m_totalLength))) {
        // Nothing (more) to fetch: an empty stream, or one whose length was a multiple of the range.
        m_finished = true;
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    } else if (isRedirect(code)) {
        // Not followed: to plain http from https, or one move too many.
        throw transferError(QStringLiteral("HTTP %1 not followed (%2)").arg(code).arg(m_reply->errorString()));
    } else {
        throw transferError(QStringLiteral("HTTP %1").arg(code));
    }
}

void HttpStreamReader::finishRange() {
    const QNetworkReply::NetworkError error = m_reply->error();
    const QString errorText = m_reply->errorString();
    m_reply->deleteLater();
    m_reply = nullptr;
    if (error != QNetworkReply::NoError) throw transferError(errorText);
    if (m_answerLength >= 0 && m_answerReceived != m_answerLength)
        throw transferError(QStringLiteral("the connection was cut mid-stream"));
    const bool reachedEnd = m_totalLength ? m_offset >= *m_totalLength : m_answerReceived < kRangeBytes;
    if (m_wholeAnswer || m_answerReceived == 0 || reachedEnd) m_finished = true;
}

} // namespace velmora
