// The shipped executable: its resources, and how it ends when the engine
// library is not beside it.
#include <cstdio>
#include <cstring>
#include <string_view>
#include <windows.h>

#include "host_platform.h"
#include "test_runner.h"

namespace {

// The path is built from the test's own directory, so the working directory does not matter.
const std::wstring velmoraExe = (velmora::host::executableDirectory() / L"velmora.exe").wstring();
// This copy sits in a folder of its own, so that it finds an engine library beside it while the
// other does not.
const std::wstring velmoraWithEngine =
    (velmora::host::executableDirectory() / L"with_engine" / L"velmora.exe").wstring();

// Returns an empty vector when the resource is missing or cannot be read, which callers must check
// before querying it.
std::vector<BYTE> versionInfo() {
    const DWORD size = GetFileVersionInfoSizeW(velmoraExe.c_str(), nullptr);
    std::vector<BYTE> info(size);
    if (size == 0 || !GetFileVersionInfoW(velmoraExe.c_str(), 0, size, info.data())) return {};
    return info;
}

// Looks up one string in the block for a single language and code page; that block name must match
// the one in the resource. A missing field gives an empty string.
std::wstring versionString(std::vector<BYTE>& info, const std::wstring& name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\040904b0\\" + name;
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0) return {};
    // The reported length includes the terminating null, so "velmora" has length 8 and 7
    // characters are copied.
    return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

// The executable's resources, loaded for reading only.
class ResourceFile {
public:
    // Loading as a data file maps the executable without running its code or loading the libraries
    // it depends on.
    ResourceFile() : module_(LoadLibraryExW(velmoraExe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
    ~ResourceFile() {
        if (module_) FreeLibrary(module_);
    }
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    // Returns a view into the mapped module, so it is valid only while this object lives, and it
    // is not null-terminated. A failed load or an absent resource gives an empty view.
    std::string_view find(LPCWSTR type, LPCWSTR name) const {
        const HRSRC resource = module_ ? FindResourceW(module_, name, type) : nullptr;
        if (!resource) return {};
        const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, resource)));
        return {data, SizeofResource(module_, resource)};
    }

private:
    HMODULE module_;
};

#pragma pack(push, 2)
// One entry of the icon directory as stored in the resource. Packing to 2 bytes keeps its size at
// 14; with default alignment the DWORD would round it up to 16, and every entry after the first
// would be read from the wrong place.
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitsPerPixel;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

struct RunResult {
    // Stays at this value if the program fails to start or times out, so it cannot pass for an
    // exit code of 0 or 1.
    DWORD exitCode = ~DWORD{0};
    std::string output; // standard output and standard error together
};

constexpr DWORD kRunTimeoutMs = 60'000;

// Runs the program with the given command line after its path. Its output
// goes to a file rather than a pipe: processes that Wine starts on the
// program's behalf may hold a pipe open long after the program has ended.
RunResult run(const std::wstring& program, const std::wstring& arguments = L"") {
    wchar_t folder[MAX_PATH];
    wchar_t outputPath[MAX_PATH];
    // With 0 as its number, GetTempFileNameW picks a unique name and creates the file, which
    // CREATE_ALWAYS then opens afresh.
    if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"vel", 0, outputPath)) return {};
    SECURITY_ATTRIBUTES inheritable{};
    inheritable.nLength = sizeof(inheritable);
    // The child can use this handle only because it is inheritable here and CreateProcessW is told
    // to pass handles on.
    inheritable.bInheritHandle = TRUE;
    // The file removes itself once the last handle to it is closed, so no cleanup is needed on any
    // path.
    const HANDLE output = CreateFileW(outputPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inheritable, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (output == INVALID_HANDLE_VALUE) return {};

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    // Both streams share one handle and so one file position; neither overwrites the other.
    startup.hStdError = output;
    startup.hStdOutput = output;
    // The path is quoted in case it contains spaces. The string is not const because
    // CreateProcessW may write to its command line buffer.
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    RunResult result;
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process)) {
        // A program that hangs is killed after the timeout and exitCode keeps its initial value,
        // so the case fails instead of blocking the run.
        if (WaitForSingleObject(process.hProcess, kRunTimeoutMs) == WAIT_OBJECT_0)
            GetExitCodeProcess(process.hProcess, &result.exitCode);
        else
            TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);

        // The inherited handle shares its file position with this one, which now stands at the end
        // of the output.
        SetFilePointer(output, 0, nullptr, FILE_BEGIN);
        char buffer[256];
        // Reading stops at zero bytes, the end of the file; the count is passed on because the
        // buffer has no terminator.
        for (DWORD read = 0; ReadFile(output, buffer, sizeof(buffer), &read, nullptr) && read > 0;)
            result.output.append(buffer, read);
    }
    CloseHandle(output);
    return result;
}

} // namespace

TEST_CASE("the version resource names the product and its version") {
    std::vector<BYTE> info = versionInfo();
    REQUIRE(!info.empty());

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    REQUIRE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG takes the low word first, so MAKELONG(2, 1) is 1.2 and MAKELONG(3, 0) is 0.3,
    // together version 1.2.0.3.
    const std::vector<DWORD> expectedNumbers{MAKELONG(2, 1), MAKELONG(3, 0)};
    EXPECT_EQ((std::vector<DWORD>{fixed->dwFileVersionMS, fixed->dwFileVersionLS}), expectedNumbers);
    EXPECT_EQ((std::vector<DWORD>{fixed->dwProductVersionMS, fixed->dwProductVersionLS}), expectedNumbers);

    const std::pair<const wchar_t*, const wchar_t*> strings[] = {
        {L"FileVersion", L"1.2.0+3"},     {L"ProductVersion", L"1.2.0+3"}, {L"ProductName", L"velmora"},
        {L"FileDescription", L"velmora"}, {L"InternalName", L"velmora"},   {L"OriginalFilename", L"velmora.exe"},
        {L"CompanyName", L"Velmora"},
    };
    for (const auto& [name, expected] : strings) {
        // The check compares wide strings, which its message does not show, so the field is named
        // here.
        if (!EXPECT_TRUE(versionString(info, name) == expected)) std::printf("    field %ls\n", name);
    }
}

TEST_CASE("the icon group holds every size from 16 to 256 pixels in 32-bit colour") {
    const ResourceFile resources;
    const std::string_view group = resources.find(RT_GROUP_ICON, MAKEINTRESOURCEW(101));
    // The directory starts with three WORDs, 6 bytes in all, and the third, at offset 4, is the
    // number of entries.
    REQUIRE(group.size() >= 6);
    const WORD count = *reinterpret_cast<const WORD*>(group.data() + 4);
    // Guards the loop below against reading past the resource; six entries need 6 + 6 * 14 = 90
    // bytes.
    REQUIRE(group.size() >= 6 + count * sizeof(IconGroupEntry));

    std::vector<int> sizes;
    for (WORD i = 0; i < count; ++i) {
        IconGroupEntry entry;
        // Copied out because an entry need not be aligned for its DWORD; the second one starts at
        // offset 20.
        std::memcpy(&entry, group.data() + 6 + i * sizeof(IconGroupEntry), sizeof(entry));
        // A byte cannot hold 256, so the icon format stores that width as 0.
        sizes.push_back(entry.width == 0 ? 256 : entry.width);
        EXPECT_EQ(entry.bitsPerPixel, WORD{32});
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64, 128, 256}));
}

TEST_CASE("the manifest runs as the invoker, per-monitor DPI aware, on Windows 10 and later") {
    const ResourceFile resources;
    const std::string_view manifest = resources.find(RT_MANIFEST, MAKEINTRESOURCEW(1));
    // These are exact text searches, so even a change of quotes or spacing in the manifest makes
    // them fail.
    for (const char* required : {"level=\"asInvoker\"", ">PerMonitorV2<", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
        if (!EXPECT_TRUE(manifest.find(required) != std::string_view::npos)) std::printf("    missing %s\n", required);
    }
}

TEST_CASE("without the engine library the program says it has no view and ends with 1") {
    const RunResult result = run(velmoraExe);
    EXPECT_EQ(result.exitCode, DWORD{1});
    // Standard error is a text stream: its line ends are the system's.
    EXPECT_TRUE(result.output.ends_with("Failed to create view controller.\r\n"));
}

TEST_CASE("with an engine the program hands it the arguments as UTF-8 and ends with 0 when closed") {
    // The quotes join two words into one argument. The lone surrogate \xD800 has no UTF-8 form and
    // is expected as an empty argument, which still keeps its place before the last one.
    const RunResult result = run(velmoraWithEngine, L"canción \"dos palabras\" \xD800 ñ");
    EXPECT_EQ(result.exitCode, DWORD{0});
    EXPECT_EQ(result.output, std::string("argument: canción\r\n"
                                         "argument: dos palabras\r\n"
                                         "argument: \r\n"
                                         "argument: ñ\r\n"));
}

// Started from a command prompt, the program has no output handles of its
// own: it attaches to the prompt's console, and what it writes appears there.
TEST_CASE("started from a console, the program writes into that console") {
    const struct {
        const char* name;
        DWORD creationFlags;
    } launches[] = {
        // As a command prompt starts it (Wine attaches it to the console at once).
        {"plain", 0},
        // With no console of its own until it attaches to the prompt's.
        {"detached", DETACHED_PROCESS},
    };
    for (const auto& launch : launches) {
        // A console of this test's own, whose screen is read back afterwards.
        FreeConsole();
        REQUIRE(AllocConsole());
        // A program of the graphical subsystem gets no standard handles of the
        // prompt's, so its C streams start with nothing behind them.
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        // The handles in the zeroed structure stay null, and none are inherited either.
        startup.dwFlags = STARTF_USESTDHANDLES;
        std::wstring commandLine = L"\"" + velmoraWithEngine + L"\" written-after-attaching";
        PROCESS_INFORMATION process{};
        REQUIRE(CreateProcessW(velmoraWithEngine.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                               launch.creationFlags, nullptr, nullptr, &startup, &process));
        DWORD exitCode = ~DWORD{0};
        if (WaitForSingleObject(process.hProcess, kRunTimeoutMs) == WAIT_OBJECT_0)
            GetExitCodeProcess(process.hProcess, &exitCode);
        else
            TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);

        // CONOUT$ opens the screen of the attached console even when this process's own standard
        // output is redirected.
        const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, 0, nullptr);
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(screen, &info);
        // Holds every cell from the top row through the cursor's row; 80 columns with the cursor
        // on row 2 make 240. Rows follow each other without line breaks, so wrapped text can still
        // be found whole.
        std::wstring shown(size_t(info.dwSize.X) * size_t(info.dwCursorPosition.Y + 1), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, shown.data(), DWORD(shown.size()), COORD{0, 0}, &read);
        shown.resize(read);
        // On a blank screen the search returns npos, and adding 1 wraps to 0, so everything is
        // erased.
        shown.erase(shown.find_last_not_of(L' ') + 1);
        CloseHandle(screen);
        FreeConsole();
        EXPECT_EQ(exitCode, DWORD{0});
        if (!EXPECT_TRUE(shown.find(L"argument: written-after-attaching") != std::wstring::npos))
            std::printf("    %s launch, the console shows: %ls\n", launch.name, shown.c_str());
    }
}
