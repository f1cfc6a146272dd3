#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <thread>

namespace httplib {
class Server;
}

namespace velmora::testing {

// An HTTP (or HTTPS) server on 127.0.0.1 inside the test process, on a port of
// its own. Register routes on server(), then start(); handlers run on the
// server's threads. Stopped when destroyed.
class LoopbackServer {
public:
    enum class Scheme { http, https };

    explicit LoopbackServer(Scheme scheme = Scheme::http);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return *m_server; }
    void start();
    // "http://127.0.0.1:<port>" or "https://…".
    QString baseUrl() const;

    // The certificate the HTTPS servers present; tests make Qt trust it.
    static QByteArray certificatePem();

private:
    Scheme m_scheme;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
};

// Makes every later Qt TLS connection of this process trust the loopback certificate.
void trustLoopbackCertificate();

} // namespace velmora::testing
