/*
 * Answers GET requests from state that tests change through the public methods, with one mutex
 * guarding that state. The manifest handler and the catch-all handler both pass the chosen file to
 * serve, which only prepares the response; larger, chunked or stalled bodies are produced later,
 * when httplib calls the provider. The manifest route is registered first because httplib tries
 * routes in order and ".*" would match its path too. One condition variable serves held manifests
 * and stalled files, each waiting on its own flag.
 */
#include "fakes/update_test_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace velmora::testing {

namespace {

constexpr size_t kPieceBytes = 64 * 1024;
constexpr std::chrono::microseconds kPiecePause{500};

} // namespace

// Called with m_mutex held. Providers run after the handler has returned and unlocked, so they own
// a copy of the body: publish may replace the table entry while it is still being sent.
void UpdateTestServer::serve(const File& file, std::optional<qint64> stallAfter, httplib::Response& response) {
    response.status = file.status;
    if (stallAfter) {
        auto body = std::make_shared<QByteArray>(file.body);
        const auto stall = [this, body, sent = *stallAfter](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset == 0 && !sink.write(body->constData(), size_t(sent))) return false;
            std::unique_lock lock(m_mutex);
            // releaseManifest signals this variable too, but the predicate keeps a stalled file
            // waiting until the destructor sets m_stopping. Returning false then ends the answer
            // short of its announced length.
            m_released.wait(lock, [this] { return m_stopping; });
            return false;
        };
        response.set_content_provider(size_t(body->size()), "application/octet-stream", stall);
        return;
    }
    // The body leaves in pieces with a pause between them, as from a real host,
    // so that a busy client still reads it in more than one go.
    auto body = std::make_shared<QByteArray>(file.body);
    const auto writePiece = [body](size_t offset, httplib::DataSink& sink) {
        if (offset > 0) std::this_thread::sleep_for(kPiecePause);
        // A body of 150,000 bytes leaves as 65,536, 65,536 and 18,928 bytes, from offsets 0,
        // 65,536 and 131,072.
        const size_t length = std::min(kPieceBytes, size_t(body->size()) - offset);
        return sink.write(body->constData() + offset, length);
    };
    if (!file.chunked && size_t(body->size()) <= kPieceBytes) {
        response.set_content(file.body.toStdString(), "application/octet-stream");
        return;
    }
    if (!file.chunked) {
        response.set_content_provider(size_t(body->size()), "application/octet-stream",
                                      [writePiece](size_t offset, size_t, httplib::DataSink& sink) {
                                          return writePiece(offset, sink);
                                      });
        return;
    }
    response.set_chunked_content_provider("application/octet-stream",
                                          [body, writePiece](size_t offset, httplib::DataSink& sink) {
                                              // With no length announced, the end has to be
                                              // signalled. An empty body ends on the first call,
                                              // since offset 0 already equals its size.
                                              if (offset >= size_t(body->size())) {
                                                  sink.done();
                                                  return true;
                                              }
                                              return writePiece(offset, sink);
                                          });
}

UpdateTestServer::UpdateTestServer() {
    m_server.server().Get("/velmora/version.json",
                          [this](const httplib::Request& request, httplib::Response& response) {
                              std::unique_lock lock(m_mutex);
                              // Counted before the wait, so a test can see that a held request has
                              // arrived.
                              ++m_manifestRequests;
                              m_lastManifestTime = request.get_param_value("t");
                              // The wait gives up the mutex, so the test can still call in. After
                              // 20 seconds the answer goes out even if still held, and it uses the
                              // manifest as it is then.
                              m_released.wait_for(lock, std::chrono::seconds(20), [this] { return !m_holding; });
                              serve(m_manifest, std::nullopt, response);
                          });
    m_server.server().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        // Counted before the lookup, so requests answered with 404 count as well.
        ++m_requests[request.path];
        const auto published = m_files.find(request.path);
        if (published == m_files.end()) {
            response.status = 404;
            return;
        }
        const auto stall = m_stalls.find(request.path);
        serve(published->second, stall == m_stalls.end() ? std::nullopt : std::optional(stall->second), response);
    });
    m_server.start();
}

UpdateTestServer::~UpdateTestServer() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock so that a stalled provider cannot miss it between checking the flag
        // and going to sleep.
        m_stopping = true;
    }
    releaseManifest();
}

void UpdateTestServer::answerManifest(int status, QByteArray body) {
    std::lock_guard lock(m_mutex);
    m_manifest = File{std::move(body), status, false};
}

void UpdateTestServer::holdManifest() {
    std::lock_guard lock(m_mutex);
    m_holding = true;
}

void UpdateTestServer::releaseManifest() {
    {
        std::lock_guard lock(m_mutex);
        m_holding = false;
    }
    m_released.notify_all();
}

int UpdateTestServer::manifestRequestCount() const {
    std::lock_guard lock(m_mutex);
    return m_manifestRequests;
}

std::string UpdateTestServer::lastManifestTime() const {
    std::lock_guard lock(m_mutex);
    return m_lastManifestTime;
}

void UpdateTestServer::publish(const std::string& path, File file) {
    std::lock_guard lock(m_mutex);
    m_files[path] = std::move(file);
    // Publishing a path again clears its stall, so stallAfter has to come after publish.
    m_stalls.erase(path);
}

void UpdateTestServer::stallAfter(const std::string& path, qint64 bytes) {
    std::lock_guard lock(m_mutex);
    m_stalls[path] = bytes;
}

int UpdateTestServer::requestCount(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_requests.find(path);
    return found == m_requests.end() ? 0 : found->second;
}

} // namespace velmora::testing
