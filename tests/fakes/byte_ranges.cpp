/*
 * Turns a Range header into the span of bytes a handler should send, setting the status and
 * Content-Range of the answer on the way.
 */
#include "fakes/byte_ranges.h"

#include <QRegularExpression>
#include <QString>

#include <httplib.h>

#include <algorithm>
#include <string>

namespace velmora::testing {

std::optional<ByteSpan> answerByteRange(const httplib::Request& request, httplib::Response& response, qint64 size) {
    // Handlers receive the request as const, yet httplib would apply the ranges it parsed to the
    // body again, so they are emptied here.
    const_cast<httplib::Request&>(request).ranges.clear();
    if (!request.has_header("Range")) return ByteSpan{0, size};
    // "bytes=<first>-<last>" as the downloads ask, or "bytes=<first>-" as the engine does.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^bytes=(\\d+)-(\\d*)$"))
                                              .match(QString::fromStdString(request.get_header_value("Range")));
    // A header of another form is given `size` as its start, so the check below refuses it too. An
    // empty resource refuses every range.
    const qint64 first = match.hasMatch() ? match.captured(1).toLongLong() : size;
    if (first >= size) {
        response.status = 416;
        response.set_header("Content-Range", "bytes */" + std::to_string(size));
        return std::nullopt;
    }
    // With a size of 1000, "bytes=900-1999" ends at 999, giving a length of 100 and "bytes
    // 900-999/1000".
    const qint64 last = match.captured(2).isEmpty() ? size - 1 : std::min(match.captured(2).toLongLong(), size - 1);
    const qint64 length = last - first + 1;
    response.status = 206;
    response.set_header("Content-Range", "bytes " + std::to_string(first) + "-" + std::to_string(first + length - 1) +
                                             "/" + std::to_string(size));
    return ByteSpan{first, length};
}

} // namespace velmora::testing
