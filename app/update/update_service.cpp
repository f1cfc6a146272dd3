/*
 * Runs an update as a chain of coroutines: checking reads the manifest into an offer, and
 * installing takes that offer's address through download, pause, signature check, start and exit,
 * stopping at the first step that fails. Failures reach the caller as none or false rather than as
 * exceptions. Installing goes back to the members after its waits, so the service must outlive a
 * running task.
 */
#include "update/update_service.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QUrlQuery>

#include <qcoro/qcorotimer.h>

#include "core/log_categories.h"
#include "platform/installer_signature.h"
#include "platform/program_exit.h"
#include "core/bounded_http.h"
#include "update/installer_download.h"
#include "core/off_ui_thread.h"
#include "update/update_manifest.h"

namespace velmora {

namespace {

// A real manifest is a few hundred bytes.
constexpr qint64 kManifestByteLimit = 1024 * 1024;
// A signature is 64 bytes; anything much larger is not one.
constexpr qint64 kSignatureByteLimit = 4 * 1024;
// Fixed here rather than in UpdateTiming, so setTiming() does not change it.
constexpr std::chrono::seconds kSignatureLimit{60};

// True means only that the process was started, not that the installation succeeded; started
// detached, it keeps running when this program ends.
bool startInstaller(const QString& path) {
    // Elsewhere than Windows the file is run as a program, which needs the
    // permission; it is given only now, after the check.
    if constexpr (kInstallerSignatureIsDetached) {
        if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return false;
    }
    const QStringList silentInstall{QStringLiteral("/SP-"), QStringLiteral("/SILENT"),
                                    QStringLiteral("/CLOSEAPPLICATIONS")};
    return QProcess::startDetached(path, silentInstall);
}

} // namespace

// The environment is read on the first call only; later changes need configure(). As the object is
// never deleted, its network manager is not torn down during static destruction.
UpdateService& UpdateService::instance() {
    static auto* service = new UpdateService(UpdateSettings::fromEnvironment());
    return *service;
}

UpdateService::UpdateService(UpdateSettings settings)
    : m_settings(std::move(settings)), m_exit(exitProgram), m_network(new QNetworkAccessManager) {}

UpdateService::~UpdateService() = default;

int UpdateService::_compareVersion(const QString& version) { return compareWithAppVersion(version); }

QCoro::Task<std::optional<AppUpdateInfo>> UpdateService::checkForUpdate() {
    // Copied before the wait, so the fallback installer address is built on the server that was
    // asked even if configure() runs meanwhile.
    const QString server = m_settings.serverUrl;
    try {
        QUrl address(server + QStringLiteral("/velmora/version.json"));
        QUrlQuery query;
        // The current milliseconds make the address differ from request to request, so a cache
        // does not answer with an older manifest.
        query.addQueryItem(QStringLiteral("t"), QString::number(QDateTime::currentMSecsSinceEpoch()));
        address.setQuery(query);
        auto fetch = fetchWhole(m_network.get(), QNetworkRequest(address), std::nullopt, kManifestByteLimit,
                                m_timing.checkLimit);
        const HttpAnswer answer = co_await std::move(fetch);
        if (answer.status != 200) co_return std::nullopt;
        std::optional<AppUpdateInfo> published = parseUpdateManifest(answer.body, server);
        co_return published;
    } catch (const std::exception& error) {
        qCInfo(logUpdate).noquote() << "Update check failed:" << error.what();
    }
    co_return std::nullopt;
}

QCoro::Task<bool> UpdateService::downloadAndInstallUpdate(AppUpdateInfo info, ProgressCallback onProgress) {
    try {
        // _updateWindows turns failures up to the start of the installer into false itself; the
        // catch below covers what escapes after that, such as an exception from the exit request.
        auto update = _updateWindows(info.downloadUrl, std::move(onProgress));
        const bool installed = co_await std::move(update);
        co_return installed;
    } catch (const std::exception& error) {
        qCWarning(logUpdate).noquote() << "Update failed:" << error.what();
    }
    co_return false;
}

QCoro::Task<bool> UpdateService::_updateWindows(QString address, ProgressCallback onProgress) {
    const QString path = installerDownloadPath();
    // A copy, so setTiming() during the download does not alter this run's pauses.
    const UpdateTiming timing = m_timing;
    try {
        auto download = downloadInstaller(m_network.get(), address, path, m_installerLimits, std::move(onProgress));
        co_await std::move(download);
        auto settle = QCoro::sleepFor(timing.pauseAfterDownload);
        co_await std::move(settle);
        auto check = isFromPublisher(address, path);
        const bool trusted = co_await std::move(check);
        if (!trusted) {
            qCWarning(logUpdate).noquote() << "The downloaded installer is not signed by the publisher; it is removed.";
            QFile::remove(path);
            co_return false;
        }
        if (!startInstaller(path)) {
            qCWarning(logUpdate).noquote() << "The installer could not be started.";
            co_return false;
        }
    } catch (const std::exception& error) {
        qCWarning(logUpdate).noquote() << "Update failed:" << error.what();
        co_return false;
    }
    // Reached only once the installer has started. The exit is requested before the result is
    // returned, so a caller sees true only when m_exit comes back.
    auto letInstallerStart = QCoro::sleepFor(timing.pauseBeforeExit);
    co_await std::move(letInstallerStart);
    m_exit(0);
    co_return true;
}

QCoro::Task<bool> UpdateService::isFromPublisher(QString address, QString path) {
    QByteArray signature;
    if constexpr (kInstallerSignatureIsDetached) {
        auto fetch = fetchDetachedSignature(address + QStringLiteral(".sig"));
        signature = co_await std::move(fetch);
    }
    // The worker gets its own copies, because configure() may replace m_settings while the file is
    // being read.
    auto verification = runOffUiThread([path, signature, publisher = m_settings.publisher] {
        return isSignedByPublisher(path, signature, publisher);
    });
    const bool signedByPublisher = co_await std::move(verification);
    co_return signedByPublisher;
}

// A status other than 200 and a caught exception both end in empty bytes, so the caller goes on to
// the verification either way.
QCoro::Task<QByteArray> UpdateService::fetchDetachedSignature(QString address) {
    try {
        auto fetch = fetchWhole(m_network.get(), QNetworkRequest(QUrl(address)), std::nullopt, kSignatureByteLimit,
                                kSignatureLimit);
        const HttpAnswer answer = co_await std::move(fetch);
        // Without a signature there is nothing the installer could be checked against.
        if (answer.status == 200) co_return answer.body;
    } catch (const std::exception& error) {
        qCWarning(logUpdate).noquote() << "The installer's signature could not be fetched:" << error.what();
    }
    co_return QByteArray();
}

} // namespace velmora
