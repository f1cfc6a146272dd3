/*
 * Turns a colon-separated length into whole seconds, counting each unreadable part as 0 while the
 * other parts still add up.
 */
#include "records/duration_text.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace velmora {

namespace {

qint64 partValue(const QString& part) {
    bool ok = false;
    const qint64 value = part.toLongLong(&ok, 10);
    // Lengths are a few days at most; a bigger figure is not a length.
    return ok && value >= 0 && value < 1'000'000'000 ? value : 0;
}

} // namespace

int parseDurationText(const std::optional<QString>& text) {
    if (!text) return 0;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty()) return 0;
    const QStringList parts = trimmed.split(QLatin1Char(':'));
    qint64 seconds = 0;
    switch (parts.size()) {
        case 3:
            // "1:02:03" gives 3600 + 120 + 3 = 3723. Parts aren't limited to 59, so "90:00" gives
            // 5400.
            seconds = partValue(parts[0]) * 3600 + partValue(parts[1]) * 60 + partValue(parts[2]);
            break;
        case 2:
            seconds = partValue(parts[0]) * 60 + partValue(parts[1]);
            break;
        case 1:
            seconds = partValue(parts[0]);
            break;
        default:
            return 0;
    }
    // The sum is kept in 64 bits because hours just under the part limit reach about 3.6 trillion
    // seconds; clamping prevents overflow in the int result.
    return int(std::min<qint64>(seconds, std::numeric_limits<int>::max()));
}

} // namespace velmora
