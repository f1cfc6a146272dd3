#include "command_line.h"
#include "test_runner.h"

using velmora::host::win32::splitCommandLine;

TEST_CASE("the command line reaches the app as UTF-8 without the program path") {
    struct Case {
        const wchar_t* commandLine;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {L"C:\\velmora\\velmora.exe", {}},
        {L"\"C:\\Program Files\\velmora\\velmora.exe\" --verbose", {"--verbose"}},
        {L"velmora.exe canción ñandú Ünïcödé", {"canción", "ñandú", "Ünïcödé"}},
        {L"velmora.exe \"C:\\Música\\dos palabras.mp3\" \"\"", {"C:\\Música\\dos palabras.mp3", ""}},
        {L"velmora.exe 音楽 \U0001F3B5", {"音楽", "\xF0\x9F\x8E\xB5"}},
        // The system's quoting rule: a backslash before a quote escapes it.
        {L"velmora.exe a\\\"b \"c d\"e", {"a\"b", "c de"}},
        // An unpaired surrogate is not UTF-16; only that element is lost.
        {L"velmora.exe \xD800 next \"x\xDC00y\"", {"", "next", ""}},
    };
    for (const Case& testCase : cases) EXPECT_EQ(splitCommandLine(testCase.commandLine), testCase.expected);
}
