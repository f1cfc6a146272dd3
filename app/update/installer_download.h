#pragma once

#include <QString>

#include <chrono>
#include <functional>

#include <qcoro/qcorotask.h>

#include "core/transfer_stall_limit.h"

class QNetworkAccessManager;

namespace velmora {

// The fixed place of a downloaded installer: "Velmora_Setup_Update.exe"
// directly in the user's temporary folder.
QString installerDownloadPath();

// When an installer download counts as failed although bytes still come.
struct InstallerDownloadLimits {
    // Nothing received for this long: the server has stopped sending.
    std::chrono::milliseconds stall = kTransferStallLimit;
    // Installers are tens of megabytes; an answer larger than this is not
    // one, and an endless one would fill the disk.
    qint64 bytes = 512LL * 1024 * 1024;
};

// Receives the body at `address` into a new file at `path`, chunk by chunk as
// it arrives, for as long as it takes while bytes keep coming within the
// limits. The HTTP status is not looked at: an error page is saved like an
// installer (its signature check fails later). Whatever was at `path` is
// removed and the file is then created exclusively, readable and writable by
// its owner only, so that a link planted at this well-known path cannot send
// the write elsewhere. After every chunk `onProgress` gets the share
// received: of the content length when there is one, else of 32 MB (the
// installer's usual size) and at most 0.98; 1.0 once the file is complete
// and closed. Throws when the transfer or a write fails, or a limit is
// passed; the partly written file is then removed. `network` must outlive
// the download.
QCoro::Task<> downloadInstaller(QNetworkAccessManager* network, QString address, QString path,
                                InstallerDownloadLimits limits, std::function<void(double)> onProgress);

} // namespace velmora
