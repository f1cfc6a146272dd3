#pragma once

#include <QString>

namespace velmora {

// Only web addresses go to the engine: anything else a resolver returned
// (a local path, a pipe, an engine command) is refused.
bool isWebAddress(const QString& address);

} // namespace velmora
