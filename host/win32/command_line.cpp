/*
 * Turns the process's UTF-16 command line into UTF-8 arguments: the system splits it, and each
 * element after the first is converted on its own.
 */
#include "command_line.h"

#include <windows.h>
#include <shellapi.h>

namespace velmora::host::win32 {

std::string toUtf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int wideLength = static_cast<int>(text.size());
    // This call only measures. The explicit input length leaves the terminator out of the count,
    // so "ñ" gives 2 and the string is sized exactly.
    const int length =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), wideLength, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::vector<std::string> splitCommandLine(const wchar_t* commandLine) {
    int count = 0;
    wchar_t** elements = CommandLineToArgvW(commandLine, &count);
    if (!elements) return {};
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(toUtf8(elements[i]));
    LocalFree(elements);
    return arguments;
}

} // namespace velmora::host::win32
