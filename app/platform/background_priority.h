#pragma once

namespace velmora {

// Puts the calling thread below the window's thread in the system's
// scheduling, for work the user does not wait on frame by frame (indexing a
// folder, the library's writes): when such work fills every processor, the
// window's thread still gets one at once. It cannot be raised again.
void lowerCurrentThreadPriority();

} // namespace velmora
