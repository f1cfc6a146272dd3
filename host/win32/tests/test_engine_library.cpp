// A stand-in for the engine library, loaded by velmora.exe as the real one
// would be. Its view is a plain child window; it prints the arguments the
// program hands it, one per line, and closes the main window after the
// first frame, as a user would.
#include <cstdio>
#include <windows.h>

#include "engine_library_api.h"

namespace {

constexpr const wchar_t* kViewClass = L"VELMORA_TEST_ENGINE_VIEW";
// Private message that stands for drawing one frame; its lparam carries the View to draw.
constexpr UINT kDrawFrame = WM_APP + 1;

struct View {
    HWND window = nullptr;
    VelmoraFrameCallback frameDrawn = nullptr;
    void* frameContext = nullptr;
};

// Plays the first frame when kDrawFrame arrives. The callback runs before WM_CLOSE is posted, so
// the host has reacted to the frame before its window is asked to close. GA_ROOT walks up the
// parents and so reaches the main window only once the view has been placed inside it.
LRESULT CALLBACK viewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message != kDrawFrame) return DefWindowProcW(window, message, wparam, lparam);
    auto* view = reinterpret_cast<View*>(lparam);
    if (view->frameDrawn) view->frameDrawn(view->frameContext);
    PostMessageW(GetAncestor(window, GA_ROOT), WM_CLOSE, 0, 0);
    return 0;
}

UINT dpiForMonitor(HMONITOR) { return USER_DEFAULT_SCREEN_DPI; }

void resyncOutputStreams() {}

VelmoraEngineView* createView(int width, int height, const VelmoraEngineProject* project) {
    for (int i = 0; i < project->argc; ++i) std::printf("argument: %s\n", project->argv[i]);
    // Flushed at once, because a standard output that goes to a file is buffered.
    std::fflush(stdout);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = viewProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kViewClass;
    RegisterClassW(&windowClass);
    auto* view = new View;
    // A WS_CHILD window cannot be created without a parent, so the message-only parent holds it
    // until the host gives it another.
    view->window = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
    return reinterpret_cast<VelmoraEngineView*>(view);
}

View* asView(VelmoraEngineView* view) { return reinterpret_cast<View*>(view); }

// Frees what createView allocated. The window goes first, so that no kDrawFrame can reach it with
// a pointer to a deleted View.
void destroyView(VelmoraEngineView* view) {
    DestroyWindow(asView(view)->window);
    delete asView(view);
}

HWND viewWindow(VelmoraEngineView* view) { return asView(view)->window; }

int handleTopLevelMessage(VelmoraEngineView*, HWND, UINT, WPARAM, LPARAM, LRESULT*) { return 0; }

// There is one slot, so a later callback replaces the earlier one. The context must stay valid
// until the frame message has been handled.
void onNextFrame(VelmoraEngineView* view, VelmoraFrameCallback callback, void* context) {
    asView(view)->frameDrawn = callback;
    asView(view)->frameContext = context;
}

// Posts rather than sends, so the callback runs later from the message loop and not inside this
// call.
void forceRedraw(VelmoraEngineView* view) {
    PostMessageW(asView(view)->window, kDrawFrame, 0, reinterpret_cast<LPARAM>(asView(view)));
}

void reloadSystemFonts(VelmoraEngineView*) {}

void registerPlugin(VelmoraEngineView*, const char*) {}

// The entries are matched by position and must stay in the order of the struct's fields.
constexpr VelmoraEngineApi kApi{dpiForMonitor,     resyncOutputStreams,   createView,  destroyView,
                                viewWindow,        handleTopLevelMessage, onNextFrame, forceRedraw,
                                reloadSystemFonts, registerPlugin};

} // namespace

// C linkage keeps the exported name unmangled, so it can be looked up by that name.
extern "C" __declspec(dllexport) const VelmoraEngineApi* velmora_engine_api() { return &kApi; }
