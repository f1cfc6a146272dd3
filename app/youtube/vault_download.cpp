#include "youtube/vault_download.h"

#include <QFile>
#include <QSaveFile>
#include <QNetworkRequest>
#include <QUrl>

#include <exception>
#include <stdexcept>

#include "core/bounded_http.h"
#include "core/off_ui_thread.h"
#include "library/vault/vault_storage_service.h"

namespace velmora {

namespace {

// Progress moves in steps of this size, so a download makes about fifty reports.
constexpr double kProgressStep = 0.02;
constexpr double kLastTransferProgress = 0.98;
// Thumbnails are tens of kilobytes; anything this large is not one.
constexpr qint64 kCoverByteLimit = 16 * 1024 * 1024;

std::runtime_error fileError(const QFileDevice& file, const char* doing) {
    return std::runtime_error(std::string("Cannot ") + doing + " " + file.fileName().toStdString() + ": " +
                              file.errorString().toStdString());
}

} // namespace

QCoro::Task<qint64> writeStreamToFile(std::unique_ptr<StreamByteReader> reader, QString path, qint64 expectedSize,
                                      std::function<void(double)> onFraction) {
    // Made here, used only by one pool thread at a time, each use awaited.
    // The bytes go to a new file beside `path`, which takes the place of
    // whatever is there only once complete.
    auto file = std::make_shared<QSaveFile>(path);
    auto opening = runOffUiThread([file] {
        if (!file->open(QIODevice::WriteOnly)) throw fileError(*file, "create");
        return true;
    });
    co_await std::move(opening);

    qint64 written = 0;
    double lastReported = kProgressStep;
    std::exception_ptr failure;
    try {
        while (true) {
            auto reading = reader->nextChunk();
            std::optional<QByteArray> piece = co_await std::move(reading);
            if (!piece) break;
            auto writing = runOffUiThread([file, bytes = std::move(*piece)] {
                if (file->write(bytes) != bytes.size()) throw fileError(*file, "write");
                return bytes.size();
            });
            const qsizetype pieceSize = co_await std::move(writing);
            written += pieceSize;
            if (expectedSize < 1) continue;
            const double fraction = std::clamp(double(written) / double(expectedSize), 0.0, kLastTransferProgress);
            if (fraction - lastReported >= kProgressStep) {
                lastReported = fraction;
                onFraction(fraction);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    auto closing = runOffUiThread([file, keep = !failure] {
        // Either way nothing is left beside `path`: the new file is moved
        // over it, or removed.
        if (!keep) file->cancelWriting();
        if (!file->commit() && keep) throw fileError(*file, "save");
        return true;
    });
    co_await std::move(closing);
    if (failure) std::rethrow_exception(failure);
    co_return written;
}

QCoro::Task<std::optional<QString>> saveCover(QNetworkAccessManager* network, VaultStorageService* vault,
                                              std::optional<QString> url, QString coversDirectory, QString fileName,
                                              std::chrono::milliseconds limit) {
    if (!url || !url->startsWith(QLatin1String("https://"))) co_return std::nullopt;
    try {
        auto fetching = fetchWhole(network, QNetworkRequest(QUrl(*url)), std::nullopt, kCoverByteLimit, limit);
        const HttpAnswer answer = co_await std::move(fetching);
        if (answer.status != 200 || answer.body.isEmpty()) co_return std::nullopt;
        auto resolving = vault->resolveSafeVaultFile(coversDirectory, fileName);
        const QString path = co_await std::move(resolving);
        auto writing = runOffUiThread([path, bytes = answer.body] {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
                !file.flush())
                throw fileError(file, "write");
            return true;
        });
        co_await std::move(writing);
        co_return path;
    } catch (const std::exception&) {
        // A download without its cover is still a download.
    }
    co_return std::nullopt;
}

} // namespace velmora
