#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the host does differently per operating system. The POSIX side has no
// console to attach and no COM; Windows implements the same calls natively.
namespace velmora::host {

// Attaches to the parent's console so diagnostics appear where the program was started.
void attachConsole();

// COM on the main thread as a single-threaded apartment, for the lifetime of the window.
void initialiseCom();
void uninitialiseCom();

// The command line as UTF-8 texts, program path dropped.
std::vector<std::string> entryArguments(int argc, char** argv);

std::filesystem::path executableDirectory();

// File name of the app library inside the data folder.
std::string appLibraryFileName();

// Loads a shared library and finds one symbol in it; null when either fails.
// The library stays loaded for the rest of the process.
void* loadLibrarySymbol(const std::filesystem::path& library, const char* symbol, std::string& error);

} // namespace velmora::host
