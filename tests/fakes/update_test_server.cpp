#include "fakes/update_test_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace velmora::testing {

namespace {

constexpr size_t kPieceBytes = 64 * 1024;

void serve(const UpdateTestServer::File& file, httplib::Response& response) {
    response.status = file.status;
    if (!file.chunked) {
        response.set_content(file.body.toStdString(), "application/octet-stream");
        return;
    }
    auto body = std::make_shared<QByteArray>(file.body);
    response.set_chunked_content_provider("application/octet-stream", [body](size_t offset, httplib::DataSink& sink) {
        if (offset >= size_t(body->size())) {
            sink.done();
            return true;
        }
        const size_t length = std::min(kPieceBytes, size_t(body->size()) - offset);
        return sink.write(body->constData() + offset, length);
    });
}

} // namespace

UpdateTestServer::UpdateTestServer() {
    m_server.server().Get("/velmora/version.json",
                          [this](const httplib::Request& request, httplib::Response& response) {
                              std::unique_lock lock(m_mutex);
                              ++m_manifestRequests;
                              m_lastManifestTime = request.get_param_value("t");
                              m_released.wait_for(lock, std::chrono::seconds(20), [this] { return !m_holding; });
                              serve(m_manifest, response);
                          });
    m_server.server().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        ++m_requests[request.path];
        const auto published = m_files.find(request.path);
        if (published == m_files.end())
            response.status = 404;
        else
            serve(published->second, response);
    });
    m_server.start();
}

UpdateTestServer::~UpdateTestServer() { releaseManifest(); }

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
}

int UpdateTestServer::requestCount(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_requests.find(path);
    return found == m_requests.end() ? 0 : found->second;
}

} // namespace velmora::testing
