/*
 * Plays the web, stream and image hosts for tests and records what each client sent. A stream
 * request passes through answerStream, which either redirects or hands over to serveStreamBytes;
 * that picks a content provider for the stream's delivery mode, and the provider generates the
 * bytes from a repeating pattern instead of storing them. Handlers and test calls share their
 * state under one mutex, which is released before bytes are written. The fake program learns the
 * stream address, log and state folder through environment variables, so one instance at a time
 * can be in use within a process.
 */
#include "fakes/youtube_test_servers.h"

#include <QFile>

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "fakes/byte_ranges.h"

namespace velmora::testing {

namespace {

// A fixture that cannot be opened gives an empty array rather than an error, so the search answer
// would then have an empty body.
QByteArray readFixture(const char* name) {
    QFile file(QStringLiteral(VELMORA_TEST_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A multimap keeps headers that were sent more than once. Names are lowered because clients may
// write them in any case while the later lookup is exact.
std::multimap<std::string, std::string> lowerCaseHeaders(const httplib::Headers& headers) {
    std::multimap<std::string, std::string> copy;
    for (const auto& [name, value] : headers) {
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        copy.emplace(lower, value);
    }
    return copy;
}

// The name has to be in lower case already. A missing header and an empty one both give an empty
// string.
std::string headerIn(const std::multimap<std::string, std::string>& headers, const std::string& name) {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

// The stream pattern: a table whose length is a prime, so that a piece put in
// the wrong place shows whatever the piece sizes involved.
constexpr qint64 kPatternPeriod = 1'048'573;

// Built on first use and then only read, so server threads can share it without the mutex. The
// fixed seed gives the same bytes on every run, which lets streamBytes predict what the servers
// send.
const QByteArray& patternTable() {
    static const QByteArray table = [] {
        QByteArray bytes(kPatternPeriod, Qt::Uninitialized);
        quint32 state = 2463534242u;
        for (char& byte : bytes) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            byte = char(state & 0xff);
        }
        return bytes;
    }();
    return table;
}

// Hands out `length` pattern bytes from `offset`, as a server writes them.
bool writePattern(httplib::DataSink& sink, qint64 offset, qint64 length) {
    const QByteArray& table = patternTable();
    while (length > 0) {
        const qint64 start = offset % kPatternPeriod;
        // Stops each piece at the end of the table. Ten bytes from offset 1,048,570 go out as 3
        // bytes from there and 7 from the start of the table.
        const qint64 piece = std::min(length, kPatternPeriod - start);
        if (!sink.write(table.constData() + start, size_t(piece))) return false;
        offset += piece;
        length -= piece;
    }
    return true;
}

} // namespace

YouTubeTestServers::YouTubeTestServers() : m_searchBody(readFixture("innertube/search_response.json").toStdString()) {
    m_web.server().Post("/youtubei/v1/search", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        ++m_searchCount;
        m_lastSearchTarget = request.target;
        m_lastSearchHeaders = lowerCaseHeaders(request.headers);
        m_lastSearchPayload = request.body;
        response.status = m_searchStatus;
        response.set_content(m_searchBody, "application/json; charset=UTF-8");
    });

    // Both stream hosts get the same routes, so a redirect from one to the other finds its path
    // there.
    routeStreams(m_streams);
    routeStreams(m_secureStreams);

    m_images.server().Get(R"(/vi/([^/]+)/hqdefault\.jpg)", [](const httplib::Request&, httplib::Response& response) {
        const QByteArray image = coverBytes();
        response.set_content(image.toStdString(), "image/jpeg");
    });

    m_web.start();
    m_streams.start();
    m_secureStreams.start();
    m_images.start();
    trustLoopbackCertificate();
    // The addresses are read after the hosts have started. A program launched from this process
    // inherits these variables.
    qputenv("FAKE_YTDLP_STREAM_BASE", m_streams.baseUrl().toUtf8());
    qputenv("FAKE_YTDLP_LOG", m_state.filePath("calls.log").toUtf8());
    qputenv("FAKE_YTDLP_STATE", m_state.path().toUtf8());
    // Clears a value set earlier in the process, so each instance begins without one.
    qunsetenv("FAKE_YTDLP_FILESIZE");
}

YouTubeTestServers::~YouTubeTestServers() {
    // Wakes providers waiting half-way before the servers are torn down; otherwise their threads
    // would still be blocked on m_released.
    release();
    qunsetenv("FAKE_YTDLP_STREAM_BASE");
    qunsetenv("FAKE_YTDLP_LOG");
    qunsetenv("FAKE_YTDLP_STATE");
    qunsetenv("FAKE_YTDLP_FILESIZE");
}

// The number of redirects already given travels in the /moved path, so no count is kept per
// client. The host is captured by reference and has to outlive its handlers, which holds for the
// member servers passed here.
void YouTubeTestServers::routeStreams(LoopbackServer& host) {
    host.server().Get(R"(/stream/([^/]+))",
                      [this, &host](const httplib::Request& request, httplib::Response& response) {
                          answerStream(request, response, host, request.matches[1].str(), 0);
                      });
    host.server().Get(
        R"(/moved/(\d+)/([^/]+))", [this, &host](const httplib::Request& request, httplib::Response& response) {
            answerStream(request, response, host, request.matches[2].str(), std::stoi(request.matches[1].str()));
        });
    host.server().Get(R"(/data/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
        serveStreamBytes(request, response, request.matches[1].str());
    });
}

// With two redirects, /stream/abc leads to /moved/1/abc, that leads to /data/abc, and the bytes
// come from there. With one, /stream/abc leads straight to /data/abc; with none, it answers with
// the bytes itself.
void YouTubeTestServers::answerStream(const httplib::Request& request, httplib::Response& response,
                                      const LoopbackServer& host, const std::string& videoId, int redirectsGiven) {
    Stream stream;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_streamTable.find(videoId);
        if (found == m_streamTable.end()) {
            response.status = 404;
            return;
        }
        // Copied so the lock can end here: serveStreamBytes takes the same mutex, which is not
        // recursive.
        stream = found->second;
    }
    if (redirectsGiven >= stream.redirects) {
        serveStreamBytes(request, response, videoId);
        return;
    }
    const int given = redirectsGiven + 1;
    // Steps before the last stay on the host that was asked; only the last may switch to HTTPS.
    const QString next = given < stream.redirects ? host.baseUrl() + QStringLiteral("/moved/%1/").arg(given)
                                                  : (stream.redirectToHttps ? m_secureStreams : m_streams).baseUrl() +
                                                        QStringLiteral("/data/");
    response.set_redirect((next + QString::fromStdString(videoId)).toStdString(), 302);
}

void YouTubeTestServers::serveStreamBytes(const httplib::Request& request, httplib::Response& response,
                                          const std::string& videoId) {
    // The library's own handling of ranges does not clamp them to the
    // stream (nor leave unsized answers alone), so it is kept out.
    const_cast<httplib::Request&>(request).ranges.clear();
    Stream stream;
    {
        std::lock_guard lock(m_mutex);
        // Adds one entry for each request that reaches the bytes, even for an unknown id, and an
        // empty string where no Range header came. Redirect answers are not recorded.
        m_ranges.append(QString::fromStdString(request.get_header_value("Range")));
        m_lastStreamHeaders = lowerCaseHeaders(request.headers);
        const auto found = m_streamTable.find(videoId);
        if (found == m_streamTable.end()) {
            response.status = 404;
            return;
        }
        stream = found->second;
    }
    // Sends `length` pattern bytes from `first`; a held stream stops half-way until released.
    const auto send = [this, held = stream.held](httplib::DataSink& sink, qint64 first, qint64 length) {
        if (held) {
            // The second part takes what is left, so an odd length loses nothing: 101 bytes go as
            // 50 and then 51.
            const qint64 half = length / 2;
            if (!writePattern(sink, first, half)) return false;
            std::unique_lock lock(m_mutex);
            ++m_heldAnswers;
            // Waiting gives up the mutex, so heldAnswers and release can run meanwhile. Once
            // released, m_holding stays false and later held streams pass without stopping.
            m_released.wait(lock, [this] { return !m_holding; });
            --m_heldAnswers;
            // Unlocked before the second half is written, so a slow client does not block the
            // other handlers.
            lock.unlock();
            first += half;
            length -= half;
        }
        return writePattern(sink, first, length);
    };
    const qint64 size = stream.size;
    if (stream.delivery == Delivery::unsized || stream.delivery == Delivery::closed) {
        // Sends the rest of the stream in a single call, then marks the end, since httplib has no
        // length to stop at.
        const auto provider = [size, send](size_t offset, httplib::DataSink& sink) {
            if (!send(sink, qint64(offset), size - qint64(offset))) return false;
            sink.done();
            return true;
        };
        // Both modes leave out the length. Chunked encoding marks its own end, while the plain
        // provider relies on the connection closing.
        if (stream.delivery == Delivery::unsized)
            response.set_chunked_content_provider("video/mp4", provider);
        else
            response.set_content_provider("video/mp4", provider);
        return;
    }
    const std::optional<ByteSpan> span = answerByteRange(request, response, size);
    // Without a span no body is attached, and the response stays as answerByteRange left it.
    if (!span) return;
    const qint64 first = span->first;
    const qint64 length = span->length;
    const bool cut = stream.delivery == Delivery::cut;
    response.set_content_provider(size_t(length), "video/mp4",
                                  [first, length, cut, send](size_t offset, size_t, httplib::DataSink& sink) {
                                      // The full span is announced but only half is written: for
                                      // 1,000 bytes the client gets 500. Returning false makes
                                      // httplib drop the connection. The held flag has no effect
                                      // in this mode.
                                      if (cut) {
                                          writePattern(sink, first + qint64(offset), length / 2 - qint64(offset));
                                          return false;
                                      }
                                      // The offset counts from the start of the span, not of the
                                      // stream. For a span of 500 bytes from 1,000, offset 0 means
                                      // stream byte 1,000.
                                      return send(sink, first + qint64(offset), length - qint64(offset));
                                  });
}

YouTubeSettings YouTubeTestServers::settings() const {
    YouTubeSettings settings;
    settings.webHost = m_web.baseUrl();
    settings.primaryImageHost = m_images.baseUrl();
    // The image route matches whole paths beginning with /vi/, so addresses under /secondary find
    // no route and get a 404.
    settings.secondaryImageHost = m_images.baseUrl() + QStringLiteral("/secondary");
    settings.ytDlpProgram = QStringLiteral(VELMORA_FAKE_YTDLP);
    return settings;
}

QStringList YouTubeTestServers::ytDlpCalls() const {
    QFile log(m_state.filePath("calls.log"));
    // No log file reads as no calls.
    if (!log.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    // A final line break leaves an empty last element when split: "a\nb\n" gives "a", "b" and "",
    // and the last is dropped.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

void YouTubeTestServers::answerSearch(int status, QByteArray body) {
    std::lock_guard lock(m_mutex);
    m_searchStatus = status;
    m_searchBody = body.toStdString();
}

int YouTubeTestServers::searchRequestCount() const {
    std::lock_guard lock(m_mutex);
    return m_searchCount;
}

std::string YouTubeTestServers::lastSearchTarget() const {
    std::lock_guard lock(m_mutex);
    return m_lastSearchTarget;
}

// Pass the name in lower case, as the stored headers are; any other spelling finds nothing.
std::string YouTubeTestServers::lastSearchHeader(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    return headerIn(m_lastSearchHeaders, name);
}

std::string YouTubeTestServers::lastSearchBody() const {
    std::lock_guard lock(m_mutex);
    return m_lastSearchPayload;
}

// Replaces an earlier stream with the same id. An answer already under way keeps the copy it took.
void YouTubeTestServers::addStream(const QString& videoId, Stream stream) {
    std::lock_guard lock(m_mutex);
    m_streamTable[videoId.toStdString()] = stream;
}

void YouTubeTestServers::listStreamsOn(LoopbackServer::Scheme scheme) {
    const LoopbackServer& host = scheme == LoopbackServer::Scheme::https ? m_secureStreams : m_streams;
    // Changes only the environment, so a program that is already running keeps the address it
    // started with.
    qputenv("FAKE_YTDLP_STREAM_BASE", host.baseUrl().toUtf8());
}

int YouTubeTestServers::heldAnswers() const {
    std::lock_guard lock(m_mutex);
    return m_heldAnswers;
}

void YouTubeTestServers::release() {
    {
        std::lock_guard lock(m_mutex);
        m_holding = false;
    }
    m_released.notify_all();
    // Opening for writing creates the empty marker file in the folder given as FAKE_YTDLP_STATE,
    // which is how the release reaches another process.
    QFile marker(m_state.filePath("release"));
    marker.open(QIODevice::WriteOnly);
}

QStringList YouTubeTestServers::streamRanges() const {
    std::lock_guard lock(m_mutex);
    return m_ranges;
}

std::string YouTubeTestServers::lastStreamHeader(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    return headerIn(m_lastStreamHeaders, name);
}

// Walks the table just as writePattern does, so the result equals what a server sends for the same
// offset and length.
QByteArray YouTubeTestServers::streamBytes(qint64 offset, qint64 length) {
    const QByteArray& table = patternTable();
    QByteArray bytes;
    bytes.reserve(qsizetype(length));
    for (qint64 position = offset; position < offset + length;) {
        const qint64 start = position % kPatternPeriod;
        const qint64 piece = std::min(offset + length - position, kPatternPeriod - start);
        bytes.append(table.constData() + start, qsizetype(piece));
        position += piece;
    }
    return bytes;
}

// The space after \xe0 ends the hex escape, which would otherwise take in the letter "a" that
// follows.
QByteArray YouTubeTestServers::coverBytes() { return QByteArrayLiteral("\xff\xd8\xff\xe0 a cover image \xff\xd9"); }

QString YouTubeTestServers::coverUrl(const QString& videoId) const {
    return m_images.baseUrl() + QStringLiteral("/vi/") + videoId + QStringLiteral("/hqdefault.jpg");
}

} // namespace velmora::testing
