#pragma once

namespace velmora::host::win32 {

// Attaches to the console of the parent process so diagnostics appear where
// the program was started. Without one, a console is made only when a debugger
// is attached, and the standard streams are reopened onto it. Returns true when
// the streams were reopened, so that libraries holding their own copies of
// the streams can bring them into step.
bool attachOrAllocateConsole();

} // namespace velmora::host::win32
