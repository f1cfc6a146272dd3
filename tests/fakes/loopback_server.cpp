#include "fakes/loopback_server.h"

#include <QSslCertificate>
#include <QSslConfiguration>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace velmora::testing {

namespace {

// A self-signed certificate for 127.0.0.1, made once per test run: nothing
// secret is kept in the source tree, and it never expires mid-suite.
struct LoopbackIdentity {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;

    LoopbackIdentity() {
        key = EVP_EC_gen("P-256");
        certificate = X509_new();
        if (!key || !certificate) throw std::runtime_error("cannot make a test certificate");
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -24 * 3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 7 * 24 * 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                         std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            X509_add_ext(certificate, extension, -1);
            X509_EXTENSION_free(extension);
        }
        if (!X509_sign(certificate, key, EVP_sha256())) throw std::runtime_error("cannot sign the test certificate");
    }

    QByteArray pem() const {
        BIO* out = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(out, certificate);
        char* data = nullptr;
        const long size = BIO_get_mem_data(out, &data);
        QByteArray text(data, int(size));
        BIO_free(out);
        return text;
    }
};

const LoopbackIdentity& identity() {
    static const LoopbackIdentity made;
    return made;
}

} // namespace

LoopbackServer::LoopbackServer(Scheme scheme) : m_scheme(scheme) {
    if (scheme == Scheme::https)
        m_server = std::make_unique<httplib::SSLServer>(identity().certificate, identity().key);
    else
        m_server = std::make_unique<httplib::Server>();
    // One request per connection: an idle connection kept open by a client
    // would hold up stopping the server for the whole keep-alive time.
    m_server->set_keep_alive_max_count(1);
}

LoopbackServer::~LoopbackServer() {
    m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

void LoopbackServer::start() {
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) throw std::runtime_error("cannot listen on 127.0.0.1");
    // Bound and listening already: connections wait in the backlog until the loop runs.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop asked before the loop has begun is not heard, and the loop would
    // then wait for connections for good; a test that ends at once would hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_server->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

QString LoopbackServer::baseUrl() const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_scheme == Scheme::https ? "https" : "http").arg(m_port);
}

QByteArray LoopbackServer::certificatePem() { return identity().pem(); }

void trustLoopbackCertificate() {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(QSslCertificate(LoopbackServer::certificatePem()));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace velmora::testing
