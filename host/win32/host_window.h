#pragma once

#include <memory>

#include "engine.h"
#include "win32_window.h"

namespace velmora::host::win32 {

// The main window: the engine's view fills it, and it becomes visible with the
// engine's first frame.
class HostWindow : public Win32Window {
public:
    HostWindow(Engine& engine, EngineProject project);

protected:
    LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;
    bool afterCreate() override;
    void beforeDestroy() override;

private:
    Engine& engine_;
    EngineProject project_;
    std::unique_ptr<EngineView> view_;
};

} // namespace velmora::host::win32
