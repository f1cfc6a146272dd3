#pragma once

namespace velmora::host::win32 {

// Attaches to the console of the parent process so diagnostics appear where
// the program was started; the standard streams that have nothing behind them
// (as when started from a command prompt) are reopened onto it, while streams
// the program was given (redirected to a file or a pipe) stay as they are.
// Without a parent's console, one is made only when a debugger is attached,
// and the standard streams are reopened onto it. Returns true when streams
// were reopened, so that libraries holding their own copies of the streams
// can bring them into step.
bool attachOrAllocateConsole();

} // namespace velmora::host::win32
