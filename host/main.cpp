/*
 * Starts the application from a shared library in the data folder beside the executable. It
 * prepares the console and COM, looks up the entry symbol, and hands it the window settings and
 * arguments; the entry's result becomes the exit status.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "host_platform.h"
#include "entry/velmora_entry.h"

namespace {

constexpr int kExitFailure = 1;
constexpr const char* kDataFolder = "data";
constexpr VelmoraHostWindow kMainWindow{"velmora", 10, 10, 1280, 720};

int failToCreateView(const std::string& detail) {
    if (!detail.empty()) std::fprintf(stderr, "%s\n", detail.c_str());
    std::fprintf(stderr, "Failed to create view controller.\n");
    return kExitFailure;
}

} // namespace

int main(int argc, char** argv) {
    using namespace velmora::host;
    attachConsole();
    initialiseCom();

    const std::vector<std::string> arguments = entryArguments(argc, argv);
    // These pointers borrow from the strings above, which must stay unchanged until the entry
    // returns. The closing null is not in the count passed on.
    std::vector<const char*> argumentPointers;
    for (const std::string& argument : arguments) argumentPointers.push_back(argument.c_str());
    argumentPointers.push_back(nullptr);

    const auto library = executableDirectory() / kDataFolder / appLibraryFileName();
    std::string error;
    auto entry = reinterpret_cast<VelmoraEntryFunction>(loadLibrarySymbol(library, VELMORA_ENTRY_SYMBOL, error));
    if (!entry) {
        uninitialiseCom();
        return failToCreateView(error);
    }

    const int result = entry(&kMainWindow, static_cast<int>(arguments.size()), argumentPointers.data());
    uninitialiseCom();
    // Only this result prints the failure message and becomes kExitFailure.
    if (result == VELMORA_ENTRY_NO_VIEW) return failToCreateView({});
    return result;
}
