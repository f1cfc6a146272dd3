#include <cstdio>
#include <cstdlib>

#include "entry/velmora_entry.h"

// Writes the window description and every argument, one per line, to the file
// named by VELMORA_PROBE_OUT, then returns the code in VELMORA_PROBE_RESULT.
extern "C" VELMORA_ENTRY_EXPORT int velmora_app_main(const VelmoraHostWindow* window, int argc,
                                                     const char* const* argv) {
    const char* out = std::getenv("VELMORA_PROBE_OUT");
    if (out) {
        if (FILE* file = std::fopen(out, "w")) {
            std::fprintf(file, "window %s %d %d %d %d\n", window->title, window->x, window->y, window->width,
                         window->height);
            for (int i = 0; i < argc; ++i) std::fprintf(file, "arg %s\n", argv[i]);
            std::fclose(file);
        }
    }
    const char* result = std::getenv("VELMORA_PROBE_RESULT");
    return result ? std::atoi(result) : 0;
}
