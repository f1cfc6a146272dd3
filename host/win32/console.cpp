#include "console.h"

#include <cstdio>
#include <io.h>
#include <iostream>
#include <windows.h>

namespace velmora::host::win32 {
namespace {

// A stream that cannot be reopened onto the console at least follows standard output.
void reopenOntoConsole(FILE* stream, int fallbackDescriptor) {
    if (!freopen("CONOUT$", "w", stream)) _dup2(_fileno(stdout), fallbackDescriptor);
}

} // namespace

bool attachOrAllocateConsole() {
    if (AttachConsole(ATTACH_PARENT_PROCESS) || !IsDebuggerPresent()) return false;
    if (!AllocConsole()) return false;
    reopenOntoConsole(stdout, 1);
    reopenOntoConsole(stderr, 2);
    std::ios::sync_with_stdio();
    return true;
}

} // namespace velmora::host::win32
