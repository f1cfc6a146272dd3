/*
 * Implements the host's platform functions with Win32 calls: console, COM, arguments, the
 * executable's folder and symbols from libraries.
 */
#include "host_platform.h"

#include <objbase.h>
#include <windows.h>

#include "command_line.h"
#include "console.h"

namespace velmora::host {

void attachConsole() { win32::attachOrAllocateConsole(); }

void initialiseCom() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

void uninitialiseCom() { CoUninitialize(); }

std::vector<std::string> entryArguments(int, char**) {
    // argv is in the ANSI code page and loses characters outside it; the wide
    // command line keeps every one.
    return win32::splitCommandLine(GetCommandLineW());
}

std::filesystem::path executableDirectory() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A path that does not fit reports the whole buffer size, so only a smaller length is
        // complete; the buffer grows from 260 to 520, 1040 and so on. A failed call reports 0 and
        // ends in an empty path.
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

std::string appLibraryFileName() { return "app.dll"; }

void* loadLibrarySymbol(const std::filesystem::path& library, const char* symbol, std::string& error) {
    // The module is not freed here, so the address returned from it stays valid after this
    // function ends.
    HMODULE module = LoadLibraryW(library.c_str());
    if (!module) {
        error = "Cannot load " + win32::toUtf8(library.wstring()) + " (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    void* found = reinterpret_cast<void*>(GetProcAddress(module, symbol));
    if (!found) error = "No " + std::string(symbol) + " in " + win32::toUtf8(library.wstring());
    return found;
}

} // namespace velmora::host
