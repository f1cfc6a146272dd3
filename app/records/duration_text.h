#pragma once

#include <QString>

#include <optional>

namespace velmora {

// Whole seconds of a length as the service writes it: "4:05", "1:02:03" or
// just seconds. Anything else ("LIVE", blank, four parts) counts as 0, and so
// does a part that is not a number.
int parseDurationText(const std::optional<QString>& text);

} // namespace velmora
