/*
 * Runs one HTTP request as a coroutine that sleeps until the reply finishes or is destroyed. The
 * size and time handlers note their reason in a shared verdict and abort the reply, which wakes
 * the coroutine to turn that reason into an HttpError.
 */
#include "core/bounded_http.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <memory>

#include "core/deferred_delete.h"
#include "core/coroutine_wakeup.h"

namespace velmora {

QCoro::Task<HttpAnswer> fetchWhole(QNetworkAccessManager* network, QNetworkRequest request,
                                   std::optional<QByteArray> postBody, qint64 bodyLimit,
                                   std::chrono::milliseconds giveUpAfter) {
    QPointer<QNetworkReply> reply = postBody ? network->post(request, *postBody) : network->get(request);
    DeferredPtr<CoroutineWakeup> wake(new CoroutineWakeup);
    // Shared with the handlers below, which may still fire after this frame is gone.
    struct Verdict {
        bool tooLarge = false;
        bool tooSlow = false;
    };
    auto verdict = std::make_shared<Verdict>();
    QObject::connect(reply, &QNetworkReply::finished, wake.get(), &CoroutineWakeup::wake);
    QObject::connect(reply, &QObject::destroyed, wake.get(), &CoroutineWakeup::wake);
    QObject::connect(reply, &QNetworkReply::downloadProgress, wake.get(),
                     [verdict, reply, bodyLimit](qint64 received, qint64) {
                         // A body of exactly bodyLimit bytes passes: with a limit of 1000,
                         // progress of 1001 aborts.
                         if (received <= bodyLimit || verdict->tooLarge || !reply) return;
                         verdict->tooLarge = true;
                         reply->abort();
                     });
    // A child of the wakeup, so it goes when that does. Progress never restarts it: the span
    // covers the whole exchange.
    auto* deadline = new QTimer(wake.get());
    deadline->setSingleShot(true);
    deadline->setTimerType(Qt::PreciseTimer);
    QObject::connect(deadline, &QTimer::timeout, wake.get(), [verdict, reply] {
        if (!reply || reply->isFinished()) return;
        verdict->tooSlow = true;
        reply->abort();
    });
    deadline->start(giveUpAfter);
    CoroutineWakeup& wakeup = *wake;
    while (reply && !reply->isFinished()) co_await wakeup;

    if (!reply) throw HttpError("the request was dropped");
    DeferredPtr<QNetworkReply> finished(reply.data());
    deadline->stop();
    // The verdict comes before the status, since an aborted reply may already carry a 200 with
    // only part of its body.
    if (verdict->tooLarge) throw HttpError("the answer is larger than " + std::to_string(bodyLimit) + " bytes");
    if (verdict->tooSlow) throw HttpError("no complete answer after " + std::to_string(giveUpAfter.count()) + " ms");
    const QVariant status = finished->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without a status no HTTP response arrived; a 404 has one and is returned as an answer.
    if (!status.isValid()) throw HttpError(finished->errorString().toStdString());
    HttpAnswer answer{status.toInt(), finished->readAll()};
    co_return answer;
}

} // namespace velmora
