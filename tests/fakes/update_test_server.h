#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "fakes/loopback_server.h"

namespace httplib {
struct Response;
} // namespace httplib

namespace velmora::testing {

// The update server on loopback (HTTPS): the version manifest at
// /velmora/version.json and whatever files a test publishes. Every other path
// answers 404 with an empty body.
class UpdateTestServer {
public:
    struct File {
        QByteArray body;
        int status = 200;
        // Sent in pieces without a content length.
        bool chunked = false;
    };

    UpdateTestServer();
    ~UpdateTestServer();

    QString baseUrl() const { return m_server.baseUrl(); }

    // The manifest's answer; 404 until set.
    void answerManifest(int status, QByteArray body);
    // Keeps manifest requests waiting until released (or the server stops).
    void holdManifest();
    void releaseManifest();
    int manifestRequestCount() const;
    // The "t" query value of the last manifest request.
    std::string lastManifestTime() const;

    // Serves `file` at `path` (e.g. "/Velmora-Instalador.exe").
    void publish(const std::string& path, File file);
    // The file published at `path` is announced whole but only its first
    // `bytes` are sent; then nothing more comes until the server stops.
    void stallAfter(const std::string& path, qint64 bytes);
    int requestCount(const std::string& path) const;

private:
    void serve(const File& file, std::optional<qint64> stallAfter, httplib::Response& response);

    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_holding = false;
    bool m_stopping = false;
    File m_manifest{{}, 404, false};
    int m_manifestRequests = 0;
    std::string m_lastManifestTime;
    std::map<std::string, File> m_files;
    std::map<std::string, qint64> m_stalls;
    std::map<std::string, int> m_requests;
    // Last, so that it stops before the state its handlers use goes away.
    LoopbackServer m_server{LoopbackServer::Scheme::https};
};

} // namespace velmora::testing
