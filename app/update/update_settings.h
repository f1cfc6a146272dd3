#pragma once

#include <QString>

#include <chrono>

#include "platform/installer_signature.h"

namespace velmora {

// Where updates come from and who must have signed them. The built-in values
// are the publisher's own; each can be replaced through the environment (read
// when the update service starts), which is how tests point the program at a
// loopback server and a key of their own:
//
//   VELMORA_UPDATE_URL         the update server, with its scheme and without a
//                              trailing path. Default "https://updates.velmora.app".
//   VELMORA_UPDATE_PUBLIC_KEY  the publisher's Ed25519 public key: its 32 raw
//                              bytes in base64. Checks installers outside Windows.
//   VELMORA_UPDATE_PUBLISHER   the signer name an installer's code signature
//                              must carry on Windows. Default "Velmora".
struct UpdateSettings {
    QString serverUrl = QStringLiteral("https://updates.velmora.app");
    InstallerPublisher publisher{
        .signerName = QStringLiteral("Velmora"),
        .publicKeyBase64 = QByteArrayLiteral("nIx0Zr4U0YfZA3y6UBc72agLDo2SDoDb3SCNJSMwmAY="),
    };

    // The defaults with whatever the environment overrides; a variable that is
    // unset or blank keeps its default.
    static UpdateSettings fromEnvironment();
};

// How long the update steps wait. The application runs on these values; tests
// may shorten them.
struct UpdateTiming {
    // Fetching the version manifest.
    std::chrono::milliseconds checkLimit{8'000};
    // After the installer is written, before it is checked.
    std::chrono::milliseconds pauseAfterDownload{300};
    // After the installer has started, before this program ends.
    std::chrono::milliseconds pauseBeforeExit{300};
};

} // namespace velmora
