#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/deferred_delete.h"
#include "update/app_update_info.h"
#include "update/installer_download.h"
#include "update/update_settings.h"

class QNetworkAccessManager;

namespace velmora {

// Finds out whether a newer build is published and installs it: downloads
// the installer, checks that the publisher signed it, starts it and ends this
// program so that the installer can replace it. Everything runs on the UI
// thread's event loop but the signature check, which reads the whole file.
class UpdateService {
public:
    using ProgressCallback = std::function<void(double progress)>;
    using ExitRequest = std::function<void(int exitCode)>;

    // The process-wide service, on the settings from the environment. Created
    // on first use, never destroyed.
    static UpdateService& instance();

    explicit UpdateService(UpdateSettings settings);
    ~UpdateService();
    UpdateService(const UpdateService&) = delete;
    UpdateService& operator=(const UpdateService&) = delete;

    // Points the service at another server and publisher; meant for tests,
    // which also shorten the waits and limits and keep the test program alive
    // by observing the exit instead of performing it. The exit is otherwise
    // the program's own way out (exitProgram).
    void configure(UpdateSettings settings) { m_settings = std::move(settings); }
    void setTiming(UpdateTiming timing) { m_timing = timing; }
    void setExitRequest(ExitRequest exit) { m_exit = std::move(exit); }
    void setInstallerLimits(InstallerDownloadLimits limits) { m_installerLimits = limits; }
    const UpdateSettings& settings() const { return m_settings; }

    // The published release, or none when the manifest cannot be had or read
    // within the time limit. Never throws.
    QCoro::Task<std::optional<AppUpdateInfo>> checkForUpdate();

    // Installs the release; false when anything failed. On success the
    // program is asked to end before this completes. Never throws.
    QCoro::Task<bool> downloadAndInstallUpdate(AppUpdateInfo info, ProgressCallback onProgress);
    QCoro::Task<bool> _updateWindows(QString address, ProgressCallback onProgress);

    static int _compareVersion(const QString& version);

private:
    // Whether the downloaded installer at `path` carries the publisher's
    // signature; fetches a detached signature from beside `address` where the
    // platform uses one.
    QCoro::Task<bool> isFromPublisher(QString address, QString path);
    QCoro::Task<QByteArray> fetchDetachedSignature(QString address);

    UpdateSettings m_settings;
    UpdateTiming m_timing;
    InstallerDownloadLimits m_installerLimits;
    ExitRequest m_exit;
    DeferredPtr<QNetworkAccessManager> m_network;
};

} // namespace velmora
