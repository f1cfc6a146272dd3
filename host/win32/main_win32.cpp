// velmora.exe: the window, the engine inside it and the message loop. All
// application logic lives in the app library that the engine starts.
#include <windows.h>

#include "console.h"
#include "engine_library_api.h"
#include "host_platform.h"
#include "host_program.h"
#include "library_engine.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace velmora::host;
    win32::LibraryEngine engine(executableDirectory() / VELMORA_ENGINE_LIBRARY);
    if (win32::attachOrAllocateConsole()) engine.resyncOutputStreams();
    return win32::runHostProgram(engine, entryArguments(0, nullptr));
}
