#pragma once

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace velmora {

// The fixed place of a downloaded installer: "Velmora_Setup_Update.exe"
// directly in the user's temporary folder.
QString installerDownloadPath();

// Receives the body at `address` into a new file at `path`, chunk by chunk as
// it arrives and with no time limit. The HTTP status is not looked at: an
// error page is saved like an installer (its signature check fails later).
// Whatever was at `path` is removed and the file is then created exclusively,
// readable and writable by its owner only, so that a link planted at this
// well-known path cannot send the write elsewhere. After every chunk
// `onProgress` gets the share received: of the content length when there is
// one, else of 32 MB (the installer's usual size) and at most 0.98; 1.0 once
// the file is complete and closed. Throws when the transfer or a write fails;
// a partly written file stays. `network` must outlive the download.
QCoro::Task<> downloadInstaller(QNetworkAccessManager* network, QString address, QString path,
                                std::function<void(double)> onProgress);

} // namespace velmora
