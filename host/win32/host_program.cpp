/*
 * Runs the main window from creation to exit code: COM is initialised, the window is built over
 * the engine, and messages are dispatched until the loop ends.
 */
#include "host_program.h"

#include "host_platform.h"
#include "host_window.h"

namespace velmora::host::win32 {
namespace {

constexpr const wchar_t* kDataFolder = L"data";
constexpr const wchar_t* kTitle = L"velmora";
constexpr Win32Window::Point kOrigin{10, 10};
constexpr Win32Window::Size kSize{1280, 720};

// The main thread is a single-threaded COM apartment for as long as the program runs.
class ComApartment {
public:
    ComApartment() { initialiseCom(); }
    ~ComApartment() { uninitialiseCom(); }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
};

void runMessageLoop() {
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error, so both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

int runHostProgram(Engine& engine, std::vector<std::string> entryArguments) {
    // Declared before the window and so destroyed after it: the window is torn down while COM is
    // still initialised.
    const ComApartment apartment;
    HostWindow window(engine, engineProject(kDataFolder, std::move(entryArguments)));
    if (!window.createWindow(kTitle, kOrigin, kSize)) return kExitFailure;
    window.setQuitOnClose(true);
    runMessageLoop();
    return kExitSuccess;
}

} // namespace velmora::host::win32
