/*
 * Has WinVerifyTrust check the signature a file carries, then compares the signer's display name
 * with the expected one. The first call leaves its state open for reading that name, so a second
 * call has to close it whatever the verdict was.
 */
#include "platform/installer_signature.h"

#include <windows.h>

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <iterator>
#include <string>

namespace velmora {

namespace {

// The display name of the certificate that signed the file whose check `stateData` holds.
QString signerNameOf(HANDLE stateData) {
    // These pointers lead into the state data and are valid only until it is closed; the name is
    // copied out before that.
    CRYPT_PROVIDER_DATA* provider = WTHelperProvDataFromStateData(stateData);
    CRYPT_PROVIDER_SGNR* signer = provider ? WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
    CRYPT_PROVIDER_CERT* certificate = signer ? WTHelperGetProvCertFromChain(signer, 0) : nullptr;
    if (!certificate || !certificate->pCert) return {};
    wchar_t name[512] = {};
    CertGetNameStringW(certificate->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name, DWORD(std::size(name)));
    return QString::fromWCharArray(name);
}

} // namespace

bool isSignedByPublisher(const QString& path, const QByteArray&, const InstallerPublisher& publisher) {
    const std::wstring file = path.toStdWString();
    WINTRUST_FILE_INFO fileInfo{};
    fileInfo.cbStruct = sizeof(fileInfo);
    fileInfo.pcwszFilePath = file.c_str();
    WINTRUST_DATA trust{};
    trust.cbStruct = sizeof(trust);
    trust.dwUIChoice = WTD_UI_NONE;
    // Revocation is checked for the whole chain, which can make the call wait on the network.
    trust.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    trust.dwUnionChoice = WTD_CHOICE_FILE;
    trust.pFile = &fileInfo;
    // Kept open after the verdict so that the signer can be read from it.
    trust.dwStateAction = WTD_STATEACTION_VERIFY;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG verdict = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &trust);
    // The name is read only after a good verdict, and before the close below frees the state.
    const bool signedByPublisher =
        verdict == ERROR_SUCCESS && signerNameOf(trust.hWVTStateData) == publisher.signerName;
    trust.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &trust);
    return signedByPublisher;
}

} // namespace velmora
