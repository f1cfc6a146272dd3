#pragma once

#include <QByteArray>
#include <QString>

namespace velmora {

// Who must have signed a downloaded installer before it may be started.
struct InstallerPublisher {
    // Windows: the subject name of the certificate that signed the installer.
    QString signerName;
    // Elsewhere: the Ed25519 public key, its 32 raw bytes in base64.
    QByteArray publicKeyBase64;
};

// On Windows an installer carries its own code signature. Elsewhere the
// signature is a file of its own, published beside the installer at
// "<installer address>.sig": the 64 raw bytes of an Ed25519 signature over the
// whole installer.
#ifdef Q_OS_WIN
inline constexpr bool kInstallerSignatureIsDetached = false;
#else
inline constexpr bool kInstallerSignatureIsDetached = true;
#endif

// Whether the installer at `path` is signed by `publisher`: on Windows a valid
// code signature that chains to a trusted root and names the publisher as its
// signer (`detachedSignature` is not used); elsewhere `detachedSignature`
// verifies against the publisher's key. Reads the whole file, so it blocks:
// call it off the UI thread.
bool isSignedByPublisher(const QString& path, const QByteArray& detachedSignature, const InstallerPublisher& publisher);

} // namespace velmora
