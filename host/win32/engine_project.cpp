#include "engine.h"

#include <filesystem>

#include "host_platform.h"

namespace velmora::host::win32 {
namespace {

// Compiled screens and images live inside the app library; the folder holds
// what the engine loads beside them.
constexpr const wchar_t* kAssetFolderName = L"assets";

} // namespace

EngineProject engineProject(const std::wstring& dataFolder, std::vector<std::string> entryArguments) {
    return {
        .assetFolder = dataFolder + L"\\" + kAssetFolderName,
        .icuDataFile = dataFolder + L"\\icudtl.dat",
        .appLibrary = dataFolder + L"\\" + std::filesystem::path(appLibraryFileName()).wstring(),
        .entryArguments = std::move(entryArguments),
    };
}

} // namespace velmora::host::win32
