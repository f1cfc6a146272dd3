#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

#include "fakes/loopback_server.h"
#include "youtube/youtube_settings.h"

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace velmora::testing {

// Everything the online services talk to, on loopback: the web host (the
// search interface), the stream hosts behind the fake yt-dlp's download
// manifests (plain HTTP unless told otherwise, and one over HTTPS), and an
// HTTPS image host. Also points the fake program at them through its
// environment.
class YouTubeTestServers {
public:
    // How the stream host serves /stream/<video id>.
    enum class Delivery {
        ranged,  // honours byte ranges, with lengths
        unsized, // the whole stream in chunks, no length, ranges ignored
        closed,  // the whole stream without a length, ended by closing the connection
        cut,     // announces the whole length, then closes half-way
    };
    struct Stream {
        qint64 size = 0;
        Delivery delivery = Delivery::ranged;
        // Answers of 302 before the bytes: each request for the stream is
        // sent on through this many addresses of the host it reached…
        int redirects = 0;
        // …the last of which is on the HTTPS stream host when this is set.
        bool redirectToHttps = false;
        // Sends the first half of every answer, then waits for release().
        bool held = false;
    };

    YouTubeTestServers();
    ~YouTubeTestServers();

    // Settings that lead the service to these servers and the fake program.
    YouTubeSettings settings() const;
    // The fake program's log of its calls (see tests/fakes/fake_ytdlp).
    QStringList ytDlpCalls() const;

    // The answer of the search interface; the fixture answer and 200 until changed.
    void answerSearch(int status, QByteArray body);
    int searchRequestCount() const;
    // The last search request: its target, headers (lower-case names) and body.
    std::string lastSearchTarget() const;
    std::string lastSearchHeader(const std::string& name) const;
    std::string lastSearchBody() const;

    void addStream(const QString& videoId, Stream stream);
    // Which stream host the fake program's manifests name; plain HTTP until changed.
    void listStreamsOn(LoopbackServer::Scheme scheme);
    // Answers of held streams waiting half-way.
    int heldAnswers() const;
    // Lets held streams finish, and manifests of ids starting with "hold"
    // (which the fake program keeps back until then) be printed.
    void release();
    // The Range headers the stream host was sent, in order.
    QStringList streamRanges() const;
    std::string lastStreamHeader(const std::string& name) const;

    // Bytes of every stream, from `offset`: a pattern that shows misplaced pieces.
    static QByteArray streamBytes(qint64 offset, qint64 length);
    // What the image host serves for any "/vi/<id>/hqdefault.jpg".
    static QByteArray coverBytes();
    QString coverUrl(const QString& videoId) const;

private:
    void routeStreams(LoopbackServer& host);
    void answerStream(const httplib::Request& request, httplib::Response& response, const LoopbackServer& host,
                      const std::string& videoId, int redirectsGiven);
    void serveStreamBytes(const httplib::Request& request, httplib::Response& response, const std::string& videoId);

    QTemporaryDir m_state;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_holding = true;
    int m_heldAnswers = 0;
    int m_searchStatus = 200;
    std::string m_searchBody;
    int m_searchCount = 0;
    std::string m_lastSearchTarget;
    std::multimap<std::string, std::string> m_lastSearchHeaders;
    std::string m_lastSearchPayload;
    std::map<std::string, Stream> m_streamTable;
    QStringList m_ranges;
    std::multimap<std::string, std::string> m_lastStreamHeaders;
    // Last, so that they stop before the state their handlers use goes away.
    LoopbackServer m_web;
    LoopbackServer m_streams;
    LoopbackServer m_secureStreams{LoopbackServer::Scheme::https};
    LoopbackServer m_images{LoopbackServer::Scheme::https};
};

} // namespace velmora::testing
