#pragma once

#include <QByteArray>

#include <memory>

namespace velmora::testing {

// A publisher key pair made at test time, so that no private key is ever kept
// in the source tree.
class Ed25519TestKey {
public:
    Ed25519TestKey();
    ~Ed25519TestKey();
    Ed25519TestKey(const Ed25519TestKey&) = delete;
    Ed25519TestKey& operator=(const Ed25519TestKey&) = delete;

    // The 32 raw bytes of the public key, in base64.
    QByteArray publicKeyBase64() const;
    // The 64 raw bytes of the signature of `message`.
    QByteArray sign(const QByteArray& message) const;

private:
    struct Key;
    std::unique_ptr<Key> m_key;
};

} // namespace velmora::testing
