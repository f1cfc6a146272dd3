/*
 * Looks for a new version, installs it on request and keeps the offer, progress and status text
 * that views read. checkForUpdates fills m_updateInfo, triggerAutoUpdate needs it, and
 * dismissUpdate clears it. Two flags keep a second check or a second install from starting, and
 * they are cleared after success and failure alike. Listeners are notified at the start, on
 * progress and at the end.
 */
#include "controller/app_controller.h"

#include <exception>

#include "update/app_version.h"
#include "update/update_service.h"

namespace velmora {

namespace {

QString progressMessage(double progress) {
    // The cast drops the fraction, so 0.578 shows as 57%.
    return QStringLiteral("Descargando e instalando... ") + QString::number(int(progress * 100)) + QStringLiteral("%");
}

} // namespace

QCoro::Task<> AppController::checkForUpdates(bool notifyIfLatest) {
    // A check while one runs does nothing.
    if (m_isCheckingForUpdates) co_return;
    QPointer<AppController> self(this);
    m_isCheckingForUpdates = true;
    m_updateStatusMessage = QStringLiteral("Comprobando actualizaciones...");
    notifyListeners();
    try {
        auto check = UpdateService::instance().checkForUpdate();
        const std::optional<AppUpdateInfo> published = co_await std::move(check);
        if (!self) co_return;
        if (published && published->hasUpdate) {
            m_updateInfo = published;
            m_updateStatusMessage =
                QStringLiteral("¡Nueva versión ") + published->version + QStringLiteral(" disponible!");
        } else {
            m_updateInfo.reset();
            m_updateStatusMessage.reset();
            // Being up to date is reported only when the caller asks for it; otherwise the status
            // goes blank.
            if (notifyIfLatest)
                m_updateStatusMessage =
                    QStringLiteral("Tu aplicación está actualizada (v") + kAppVersion + QStringLiteral(").");
        }
    } catch (const std::exception&) {
        if (!self) co_return;
        // A failed check is silent and leaves an offer found earlier in place.
        m_updateStatusMessage.reset();
    }
    m_isCheckingForUpdates = false;
    notifyListeners();
}

QCoro::Task<> AppController::triggerAutoUpdate() {
    // An update while one runs does nothing.
    if (!m_updateInfo || m_isUpdating) co_return;
    QPointer<AppController> self(this);
    m_isUpdating = true;
    m_updateProgress = 0.0;
    m_updateStatusMessage = QStringLiteral("Descargando actualización... 0%");
    notifyListeners();
    // A copy, because dismissUpdate can clear m_updateInfo while the download is still running.
    const AppUpdateInfo offered = *m_updateInfo;
    auto onProgress = [self](double progress) {
        // The callback holds a QPointer, so a progress report that comes after the controller is
        // gone is dropped.
        if (!self) return;
        self->m_updateProgress = progress;
        self->m_updateStatusMessage = progressMessage(progress);
        self->notifyListeners();
    };
    try {
        auto update = UpdateService::instance().downloadAndInstallUpdate(offered, onProgress);
        const bool installed = co_await std::move(update);
        if (!self) co_return;
        if (installed) {
            m_updateInfo.reset();
            m_updateStatusMessage.reset();
        } else {
            // m_updateInfo stays set here and after an exception, so the user can try again.
            m_updateStatusMessage = QStringLiteral("No se pudo completar la auto-instalación.");
        }
    } catch (const std::exception& error) {
        if (!self) co_return;
        m_updateStatusMessage = QStringLiteral("Error al actualizar: ") + QString::fromUtf8(error.what());
    }
    m_isUpdating = false;
    notifyListeners();
}

void AppController::dismissUpdate() {
    m_updateInfo.reset();
    m_updateStatusMessage.reset();
    notifyListeners();
}

} // namespace velmora
