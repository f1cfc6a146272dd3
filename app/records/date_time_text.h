#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace velmora {

// Stored date-times are local wall-clock texts without a zone, as the library
// has always written them ("2024-03-05T07:08:09.123"). The clock only has
// millisecond precision, so a microsecond part is never produced.
QString toIsoLocalText(const QDateTime& dateTime);

// Reads texts with or without fractional seconds (longer fractions such as
// microseconds are rounded to milliseconds). A text without a zone is local
// time; one with a zone is converted to local time. Returns nullopt for
// anything that is not a date-time.
std::optional<QDateTime> parseIsoDateTime(const QString& text);

} // namespace velmora
