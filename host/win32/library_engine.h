#pragma once

#include <filesystem>
#include <string>

#include "engine.h"
#include "engine_library_api.h"

namespace velmora::host::win32 {

// The engine as the library beside the executable provides it. When the
// library is missing the engine still answers DPI questions from the system
// but cannot make a view, so the program ends as it does for any engine
// without a view.
class LibraryEngine : public Engine {
public:
    explicit LibraryEngine(const std::filesystem::path& library);

    UINT dpiForMonitor(HMONITOR monitor) override;
    void resyncOutputStreams() override;
    std::unique_ptr<EngineView> createView(int width, int height, const EngineProject& project) override;

private:
    const VelmoraEngineApi* api_ = nullptr;
    std::string loadError_;
};

} // namespace velmora::host::win32
