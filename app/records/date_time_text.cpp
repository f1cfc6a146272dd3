#include "records/date_time_text.h"

namespace velmora {

QString toIsoLocalText(const QDateTime& dateTime) {
    return dateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
}

namespace {

// The form this library writes, "yyyy-MM-ddTHH:mm:ss.zzz", read digit by
// digit: loading a large library parses one per track, and the general ISO
// reader costs several times more. Anything else gives nullopt here and goes
// to the general reader.
std::optional<QDateTime> parseStoredForm(QStringView text) {
    constexpr QStringView kShape = u"dddd-dd-ddTdd:dd:dd.ddd";
    if (text.size() != kShape.size()) return std::nullopt;
    for (qsizetype i = 0; i < kShape.size(); ++i) {
        const bool wantDigit = kShape[i] == u'd';
        const char16_t unit = text[i].unicode();
        if (wantDigit ? (unit < u'0' || unit > u'9') : unit != kShape[i].unicode()) return std::nullopt;
    }
    const auto number = [&](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) value = value * 10 + (text[i].unicode() - u'0');
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2), number(20, 3));
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time);
}

} // namespace

std::optional<QDateTime> parseIsoDateTime(const QString& text) {
    if (auto stored = parseStoredForm(text)) return stored;
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid()) return std::nullopt;
    return parsed.toLocalTime();
}

} // namespace velmora
