/*
 * Writes and reads ISO timestamps in local time.
 */
#include "models/date_time_text.h"

namespace velmora {

QString toIsoLocalText(const QDateTime& dateTime)
{
    return dateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

std::optional<QDateTime> parseIsoDateTime(const QString& text)
{
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    // Text with "Z" or an offset is shifted here; without one it was already read as local.
    return parsed.toLocalTime();
}

} // namespace velmora
