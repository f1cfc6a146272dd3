#pragma once

#include <QtGlobal>

#include <optional>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace velmora::testing {

// The part of a resource an answer carries.
struct ByteSpan {
    qint64 first = 0;
    qint64 length = 0;
};

// Answers a request's "Range: bytes=<first>-[<last>]" the way real stream
// hosts do: the end is clamped to the resource (206 with its Content-Range), a
// start past it or any other form is refused (416, and nothing is returned). Without
// a Range header the whole resource. The library's own range handling, which
// does not clamp, is kept out of the answer.
std::optional<ByteSpan> answerByteRange(const httplib::Request& request, httplib::Response& response, qint64 size);

} // namespace velmora::testing
