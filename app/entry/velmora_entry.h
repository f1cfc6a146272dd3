#pragma once

// The one boundary between the velmora executable and the app library: the
// host describes its main window and hands over its arguments (UTF-8, program
// path already dropped); the library runs the user interface in that window
// until it is closed.

#if defined(_WIN32)
#define VELMORA_ENTRY_EXPORT __declspec(dllexport)
#else
#define VELMORA_ENTRY_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

struct VelmoraHostWindow {
    const char* title;
    int x;
    int y;
    // Logical pixels; the toolkit scales them for the screen's DPI.
    int width;
    int height;
};

// Returned when the library could not make its view; the host then reports it
// and ends with exit code 1. Any other value is the event loop's exit code.
#define VELMORA_ENTRY_NO_VIEW (-1)
#define VELMORA_ENTRY_SYMBOL "velmora_app_main"

typedef int (*VelmoraEntryFunction)(const struct VelmoraHostWindow* window, int argc, const char* const* argv);

VELMORA_ENTRY_EXPORT int velmora_app_main(const struct VelmoraHostWindow* window, int argc, const char* const* argv);

// For an engine that runs the event loop itself and places the view in a
// window of its own (the Windows host): the library starts the toolkit and
// builds its root view, hidden, without entering an event loop. The result is
// the root view's QQuickWindow, or null when it could not be made; it stays
// valid until it is handed back to VELMORA_EMBEDDED_VIEW_DESTROY_SYMBOL,
// which shuts the toolkit down. One such view exists at a time.
// `quitHost` is how the program leaves the engine's loop when it ends itself
// (after starting an update's installer), called on the UI thread with the
// exit code; Qt's own exit does nothing while no exec() runs.
#define VELMORA_EMBEDDED_VIEW_CREATE_SYMBOL "velmora_app_create_embedded_view"
#define VELMORA_EMBEDDED_VIEW_DESTROY_SYMBOL "velmora_app_destroy_embedded_view"
typedef void (*VelmoraQuitHostFunction)(int exitCode);
typedef void* (*VelmoraCreateEmbeddedViewFunction)(int argc, const char* const* argv, VelmoraQuitHostFunction quitHost);
typedef void (*VelmoraDestroyEmbeddedViewFunction)(void* view);

VELMORA_ENTRY_EXPORT void* velmora_app_create_embedded_view(int argc, const char* const* argv,
                                                            VelmoraQuitHostFunction quitHost);
VELMORA_ENTRY_EXPORT void velmora_app_destroy_embedded_view(void* view);

#ifdef __cplusplus
}
#endif
