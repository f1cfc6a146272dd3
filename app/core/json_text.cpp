/*
 * Turns a single JSON scalar into text, with nullopt for everything else.
 */
#include "core/json_text.h"

#include <QLocale>

#include <cmath>

namespace velmora {

std::optional<QString> jsonScalarText(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double: {
            const double number = value.toDouble();
            // Whole doubles below 1e15 fit qint64 exactly, so 4.0 gives "4", while 2.5 takes the
            // shortest form.
            if (std::trunc(number) == number && std::abs(number) < 1e15) return QString::number(qint64(number));
            return QString::number(number, 'g', QLocale::FloatingPointShortest);
        }
        default:
            return std::nullopt;
    }
}

} // namespace velmora
