#pragma once

#include <string>
#include <vector>

#include "engine.h"

namespace velmora::host::win32 {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;

// Everything after the console is set up: COM on this thread, the engine
// project, the main window and the message loop until the window is closed.
// Returns the process exit code.
int runHostProgram(Engine& engine, std::vector<std::string> entryArguments);

} // namespace velmora::host::win32
