#pragma once

#include <QString>

#include <optional>

namespace velmora {
class AppController;
}

namespace velmora::testing {

// The audio filter chain libmpv holds, read back entry by entry as
// "name=key=value:key=value,…" in the order it was given; "<unreadable>"
// when the engine has none to give.
QString engineFilterChain(AppController& controller);
// The engine's volume property, −1 when it cannot be read.
double engineVolume(AppController& controller);
// The gain of the chain's stage at this frequency, if it has one.
std::optional<double> stageGain(const QString& chain, int frequency);

} // namespace velmora::testing
