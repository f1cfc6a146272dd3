#pragma once

#include <chrono>

namespace velmora {

// A download that receives nothing for this long has stalled. Without a
// limit it would stay "downloading" (or "updating") for good, and could not
// be started again meanwhile.
inline constexpr std::chrono::seconds kTransferStallLimit{30};

} // namespace velmora
