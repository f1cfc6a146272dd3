#pragma once

#include <QByteArray>
#include <QCache>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace velmora {

// The bytes of every thumbnail fetched in this run, kept in memory by address,
// so that a row scrolled back into view draws its picture without asking the
// network again. Requests for an address already on its way share that fetch.
// Lives on the UI thread.
class ThumbnailCache : public QObject {
    Q_OBJECT
public:
    static ThumbnailCache& instance();

    // The picture's encoded bytes; throws when it cannot be fetched (no
    // answer, an answer other than 200, or an empty one). Failures are not
    // kept: the next request tries again.
    QCoro::Task<QByteArray> fetch(QUrl address);

    // How many requests went to the network in this run.
    int networkRequests() const { return m_networkRequests; }

private:
    ThumbnailCache();
    QCoro::Task<> download(QUrl address, QPromise<void> ended);

    QNetworkAccessManager* m_network;
    // Cost in bytes: a few thousand thumbnails before the oldest make room.
    QCache<QString, QByteArray> m_pictures;
    // Each fetch on its way ends once, and only its own waiters hear of it.
    QHash<QString, QFuture<void>> m_inFlight;
    int m_networkRequests = 0;
};

} // namespace velmora
