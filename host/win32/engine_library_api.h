#pragma once

// The embedding interface of the user-interface engine library, which ships
// beside velmora.exe and is built with the toolkit for Windows. It is plain C
// so that the engine's compiler and the host's need not agree on a C++ ABI.
// The library exports one function, VELMORA_ENGINE_API_SYMBOL, that returns
// the table below; the table lives as long as the process.

#include <wchar.h>
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VelmoraEngineProject {
    const wchar_t* assetFolder;
    const wchar_t* icuDataFile;
    const wchar_t* appLibrary;
    int argc;
    const char* const* argv; // UTF-8
} VelmoraEngineProject;

typedef struct VelmoraEngineView VelmoraEngineView;
typedef void (*VelmoraFrameCallback)(void* context);

typedef struct VelmoraEngineApi {
    UINT (*dpiForMonitor)(HMONITOR monitor);
    void (*resyncOutputStreams)(void);
    // Null when the engine cannot make its view.
    VelmoraEngineView* (*createView)(int width, int height, const VelmoraEngineProject* project);
    // Shuts the engine down.
    void (*destroyView)(VelmoraEngineView* view);
    HWND (*viewWindow)(VelmoraEngineView* view);
    // Non-zero when the engine handled the message; *result is then its result.
    int (*handleTopLevelMessage)(VelmoraEngineView* view, HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                 LRESULT* result);
    void (*onNextFrame)(VelmoraEngineView* view, VelmoraFrameCallback callback, void* context);
    void (*forceRedraw)(VelmoraEngineView* view);
    void (*reloadSystemFonts)(VelmoraEngineView* view);
    void (*registerPlugin)(VelmoraEngineView* view, const char* pluginName);
} VelmoraEngineApi;

#define VELMORA_ENGINE_LIBRARY L"velmora_engine.dll"
#define VELMORA_ENGINE_API_SYMBOL "velmora_engine_api"
typedef const VelmoraEngineApi* (*VelmoraEngineApiFunction)(void);

#ifdef __cplusplus
}
#endif
