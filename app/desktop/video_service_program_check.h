#pragma once

#include <qcoro/qcorotask.h>

namespace velmora::desktop {

// Asks the yt-dlp program for its version once. When it is missing, or too old
// or broken to answer, says so in one line on the error stream: the library
// plays as before, only YouTube search and streams are unavailable.
QCoro::Task<> reportUnusableVideoServiceProgram();

} // namespace velmora::desktop
