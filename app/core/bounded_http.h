#pragma once

#include <QByteArray>
#include <QNetworkRequest>

#include <chrono>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace velmora {

class HttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct HttpAnswer {
    int status = 0;
    QByteArray body;
};

// Sends a request (a POST when `postBody` is given, else a GET) and reads the
// whole answer, whatever its status. Throws HttpError when no answer came, when
// the body grows past `bodyLimit` bytes, or when it is still running after
// `giveUpAfter` (the request is then aborted, so a stalled server cannot keep it
// alive for ever). `network` must outlive the request.
QCoro::Task<HttpAnswer> fetchWhole(QNetworkAccessManager* network, QNetworkRequest request,
                                   std::optional<QByteArray> postBody, qint64 bodyLimit,
                                   std::chrono::milliseconds giveUpAfter);

} // namespace velmora
