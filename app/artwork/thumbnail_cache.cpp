#include "artwork/thumbnail_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include <chrono>
#include <stdexcept>

#include <qcoro/qcorofuture.h>

#include "core/bounded_http.h"
#include "core/detached_task.h"

namespace velmora {

namespace {

constexpr qint64 kCacheBytes = 64 * 1024 * 1024;
constexpr qint64 kPictureLimit = 8 * 1024 * 1024;
constexpr auto kFetchLimit = std::chrono::seconds(10);

} // namespace

ThumbnailCache& ThumbnailCache::instance() {
    // Never destroyed: rows may ask for pictures until the very end of the run.
    static ThumbnailCache* cache = new ThumbnailCache;
    return *cache;
}

ThumbnailCache::ThumbnailCache() : m_network(new QNetworkAccessManager(this)), m_pictures(kCacheBytes) {}

QCoro::Task<QByteArray> ThumbnailCache::fetch(QUrl address) {
    const QString key = address.toString();
    if (const QByteArray* picture = m_pictures.object(key)) co_return *picture;
    QFuture<void> ended = m_inFlight.value(key);
    if (!m_inFlight.contains(key)) {
        QPromise<void> promise;
        ended = promise.future();
        promise.start();
        m_inFlight.insert(key, ended);
        detach(download(address, std::move(promise)), "thumbnail download");
    }
    // Ready at once when the download has already ended.
    co_await ended;
    if (const QByteArray* picture = m_pictures.object(key)) co_return *picture;
    throw std::runtime_error("the thumbnail could not be fetched");
}

QCoro::Task<> ThumbnailCache::download(QUrl address, QPromise<void> ended) {
    const QString key = address.toString();
    ++m_networkRequests;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    try {
        auto fetching = fetchWhole(m_network, request, std::nullopt, kPictureLimit, kFetchLimit);
        const HttpAnswer answer = co_await std::move(fetching);
        if (answer.status == 200 && !answer.body.isEmpty())
            m_pictures.insert(key, new QByteArray(answer.body), answer.body.size());
    } catch (const std::exception&) {
        // Not kept: the row shows its fallback and asks again when it is built again.
    }
    m_inFlight.remove(key);
    ended.finish();
}

} // namespace velmora
