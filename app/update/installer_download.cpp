#include "update/installer_download.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <stdexcept>

#include "core/coroutine_wakeup.h"
#include "core/deferred_delete.h"

namespace velmora {

namespace {

// Without a content length the share is guessed against an installer of this
// size, and never shown complete before the transfer ends.
constexpr double kUsualInstallerBytes = 32'000'000;
constexpr double kMostWithoutLength = 0.98;

double shareReceived(qint64 received, qint64 expected) {
    if (expected >= 1) return std::clamp(double(received) / double(expected), 0.0, 1.0);
    return std::clamp(double(received) / kUsualInstallerBytes, 0.0, kMostWithoutLength);
}

std::runtime_error downloadError(const QString& why) {
    return std::runtime_error("installer download failed: " + why.toStdString());
}

void createExclusively(QFile& file) {
    // A failed removal is ignored: the exclusive creation then fails instead.
    QFile::remove(file.fileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw downloadError(file.errorString());
}

// An answer with an error status still carries a body to save; only a
// transfer that broke off, or never got an answer, fails here.
bool transferFailed(const QNetworkReply& reply) {
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError) return false;
    const bool answered = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    const bool statusError =
        (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
        (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    return !answered || !statusError;
}

} // namespace

QString installerDownloadPath() {
    return QDir::toNativeSeparators(QDir::tempPath() + QStringLiteral("/Velmora_Setup_Update.exe"));
}

QCoro::Task<> downloadInstaller(QNetworkAccessManager* network, QString address, QString path,
                                InstallerDownloadLimits limits, std::function<void(double)> onProgress) {
    QNetworkRequest request{QUrl(address)};
    // The bytes as published, so that a content length counts what is written.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setTransferTimeout(int(limits.stall.count()));
    QPointer<QNetworkReply> reply = network->get(request);
    const auto releaseReply = qScopeGuard([reply] {
        if (!reply) return;
        reply->abort();
        reply->deleteLater();
    });
    DeferredPtr<CoroutineWakeup> wake(new CoroutineWakeup);
    QObject::connect(reply, &QNetworkReply::readyRead, wake.get(), &CoroutineWakeup::wake);
    QObject::connect(reply, &QNetworkReply::finished, wake.get(), &CoroutineWakeup::wake);
    QObject::connect(reply, &QObject::destroyed, wake.get(), &CoroutineWakeup::wake);

    QFile file(path);
    createExclusively(file);
    // A broken installer is of no use to anyone, and a large one takes room.
    auto removeUnlessComplete = qScopeGuard([&file] {
        file.close();
        file.remove();
    });
    qint64 expected = -1;
    qint64 received = 0;
    CoroutineWakeup& wakeup = *wake;
    while (true) {
        if (!reply) throw downloadError(QStringLiteral("the request was dropped"));
        if (reply->bytesAvailable() > 0) {
            if (expected < 0) expected = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            const QByteArray chunk = reply->readAll();
            received += chunk.size();
            if (expected > limits.bytes || received > limits.bytes)
                throw downloadError(QStringLiteral("the answer is larger than %1 bytes").arg(limits.bytes));
            if (file.write(chunk) != chunk.size()) throw downloadError(file.errorString());
            onProgress(shareReceived(received, expected));
            continue;
        }
        if (reply->isFinished()) break;
        co_await wakeup;
    }
    if (transferFailed(*reply)) throw downloadError(reply->errorString());
    if (!file.flush()) throw downloadError(file.errorString());
    file.close();
    removeUnlessComplete.dismiss();
    onProgress(1.0);
}

} // namespace velmora
