#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace velmora {

// A JSON scalar as text: strings as they are, booleans as "true" / "false",
// whole numbers without a fraction (a build number 4 reads "4", not "4.0"),
// other numbers in their shortest form. None for null, missing, lists and objects.
std::optional<QString> jsonScalarText(const QJsonValue& value);

} // namespace velmora
