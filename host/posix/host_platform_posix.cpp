#include "host_platform.h"

#include <dlfcn.h>

namespace velmora::host {

void attachConsole() {}

void initialiseCom() {}

void uninitialiseCom() {}

std::vector<std::string> entryArguments(int argc, char** argv) {
    // POSIX hands arguments over as bytes already in the user's (UTF-8) encoding.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
}

std::filesystem::path executableDirectory() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

std::string appLibraryFileName() { return "libapp.so"; }

void* loadLibrarySymbol(const std::filesystem::path& library, const char* symbol, std::string& error) {
    // Lazy binding: the engine library brings a couple of hundred libraries
    // whose functions are mostly never called, and binding them all up front
    // costs tens of milliseconds of every start.
    void* handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        error = dlerror();
        return nullptr;
    }
    void* entry = dlsym(handle, symbol);
    if (!entry) error = dlerror();
    return entry;
}

} // namespace velmora::host
