#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::host::win32 {

// UTF-16 to UTF-8. Text that is not valid UTF-16 (an unpaired surrogate)
// becomes empty rather than half-converted.
std::string toUtf8(std::wstring_view text);

// Splits a command line with the system's rule, drops the program path and
// converts the rest to UTF-8. A line the system cannot split gives no arguments.
std::vector<std::string> splitCommandLine(const wchar_t* commandLine);

} // namespace velmora::host::win32
