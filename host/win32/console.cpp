#include "console.h"

#include <cstdio>
#include <io.h>
#include <iostream>
#include <utility>
#include <windows.h>

namespace velmora::host::win32 {
namespace {

// A standard stream that started without a handle may read its descriptor as
// -2. Windows' runtime reopens such a stream all the same; Wine's refuses to,
// so the stream is given its standard descriptor back first.
void restoreStandardDescriptor([[maybe_unused]] FILE* stream, [[maybe_unused]] int descriptor) {
#ifndef _UCRT
    if (stream->_file < 0) stream->_file = descriptor;
#endif
}

// A stream that cannot be reopened onto the console at least follows standard output.
void reopenOntoConsole(FILE* stream, int standardDescriptor) {
    restoreStandardDescriptor(stream, standardDescriptor);
    if (!freopen("CONOUT$", "w", stream)) _dup2(_fileno(stdout), standardDescriptor);
}

// A program of the graphical subsystem started from a command prompt gets no
// standard handles of the prompt's, so the C runtime starts its streams with
// nothing behind them. Started with its output redirected, it has them.
bool isConnected(FILE* stream) {
    const int descriptor = _fileno(stream);
    return descriptor >= 0 && _get_osfhandle(descriptor) >= 0;
}

// Streams with nothing behind them go to the console just attached; streams
// the program was given (a file, a pipe) are left where they go.
bool reopenUnconnectedStreams() {
    bool reopened = false;
    for (const auto& [stream, standardDescriptor] : {std::pair{stdout, 1}, std::pair{stderr, 2}}) {
        if (isConnected(stream)) continue;
        reopenOntoConsole(stream, standardDescriptor);
        reopened = true;
    }
    if (reopened) std::ios::sync_with_stdio();
    return reopened;
}

// Whether a console is there to write to: the parent's, attached now, or one
// the process was started with (Wine hands a graphical program its parent's
// console from the start; attaching then fails with ERROR_ACCESS_DENIED).
bool attachToParentConsole() { return AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED; }

} // namespace

bool attachOrAllocateConsole() {
    if (attachToParentConsole()) return reopenUnconnectedStreams();
    if (!IsDebuggerPresent() || !AllocConsole()) return false;
    reopenOntoConsole(stdout, 1);
    reopenOntoConsole(stderr, 2);
    std::ios::sync_with_stdio();
    return true;
}

} // namespace velmora::host::win32
