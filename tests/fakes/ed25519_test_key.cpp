/*
 * Wraps an OpenSSL Ed25519 key pair that is generated on construction and freed with its owner,
 * and throws when OpenSSL reports a failure.
 */
#include "fakes/ed25519_test_key.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace velmora::testing {

struct Ed25519TestKey::Key {
    EVP_PKEY* pair = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    ~Key() { EVP_PKEY_free(pair); }
};

Ed25519TestKey::Ed25519TestKey() : m_key(std::make_unique<Key>()) {
    // m_key is already built when this throws, so its destructor still runs; EVP_PKEY_free accepts
    // null.
    if (!m_key->pair) throw std::runtime_error("cannot make an Ed25519 key");
}

// Defined here because unique_ptr needs the complete Key to delete it.
Ed25519TestKey::~Ed25519TestKey() = default;

QByteArray Ed25519TestKey::publicKeyBase64() const {
    QByteArray raw(32, '\0');
    size_t length = size_t(raw.size());
    if (EVP_PKEY_get_raw_public_key(m_key->pair, reinterpret_cast<unsigned char*>(raw.data()), &length) != 1)
        throw std::runtime_error("cannot read the public key");
    return raw.toBase64();
}

QByteArray Ed25519TestKey::sign(const QByteArray& message) const {
    QByteArray signature(64, '\0');
    size_t length = size_t(signature.size());
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // Ed25519 hashes internally, so no digest is named and the message is signed in a single call.
    const bool signedOk =
        context && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key->pair) == 1 &&
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size())) == 1;
    // Freed before the result is checked, so a failed signing does not leak the context.
    EVP_MD_CTX_free(context);
    if (!signedOk) throw std::runtime_error("cannot sign");
    return signature;
}

} // namespace velmora::testing
