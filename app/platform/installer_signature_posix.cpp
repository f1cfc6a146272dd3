/*
 * Checks a detached Ed25519 signature over a whole file with OpenSSL. The lengths of key and
 * signature are tested first, then the file is mapped and verified in one call. A failure at any
 * step gives false, the same answer as a signature that does not match.
 */
#include "platform/installer_signature.h"

#include <QFile>

#include <memory>

#include <openssl/evp.h>

namespace velmora {

namespace {

constexpr qsizetype kEd25519KeyBytes = 32;
constexpr qsizetype kEd25519SignatureBytes = 64;

struct FreeKey {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct FreeDigest {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

} // namespace

bool isSignedByPublisher(const QString& path, const QByteArray& detachedSignature,
                         const InstallerPublisher& publisher) {
    // Strict decoding yields an empty array on malformed base64, which the length test below then
    // turns away.
    const QByteArray rawKey =
        QByteArray::fromBase64(publisher.publicKeyBase64, QByteArray::AbortOnBase64DecodingErrors);
    if (rawKey.size() != kEd25519KeyBytes || detachedSignature.size() != kEd25519SignatureBytes) return false;
    const std::unique_ptr<EVP_PKEY, FreeKey> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(rawKey.constData()), size_t(rawKey.size())));
    const std::unique_ptr<EVP_MD_CTX, FreeDigest> context(EVP_MD_CTX_new());
    if (!key || !context) return false;

    QFile installer(path);
    if (!installer.open(QIODevice::ReadOnly)) return false;
    // Ed25519 signs the message whole; a mapping spares copying a large installer.
    const qint64 size = installer.size();
    // Zero bytes cannot be mapped, so an empty file gets a non-null pointer and is verified as an
    // empty message.
    const uchar* bytes = size > 0 ? installer.map(0, size) : reinterpret_cast<const uchar*>("");
    if (!bytes) return false;

    // The digest argument stays null because Ed25519 does its own hashing.
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(detachedSignature.constData()),
                            size_t(detachedSignature.size()), bytes, size_t(size)) == 1;
}

} // namespace velmora
