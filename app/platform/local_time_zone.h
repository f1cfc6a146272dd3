#pragma once

namespace velmora::platform {

// Without TZ in the environment, the C library checks the system's zone file
// on disk for every local-time conversion; loading a large library converts
// one date per track. Naming that same file once makes the check happen once.
// A zone the user sets explicitly is left alone.
void pinLocalTimeZone();

} // namespace velmora::platform
