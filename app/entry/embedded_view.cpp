/*
 * Holds the one embedded root view between the host's create call and the destroy call that hands
 * the same pointer back.
 */
#include <QQuickWindow>

#include <memory>

#include "entry/root_view.h"
#include "entry/velmora_entry.h"
#include "platform/program_exit.h"

namespace {

std::unique_ptr<velmora::RootView> embeddedRun;

} // namespace

extern "C" VELMORA_ENTRY_EXPORT void* velmora_app_create_embedded_view(int, const char* const*,
                                                                       VelmoraQuitHostFunction quitHost) {
    // A second create leaves the existing view and its exit function untouched.
    if (embeddedRun) return nullptr;
    embeddedRun = velmora::RootView::create();
    if (!embeddedRun) return nullptr;
    velmora::setProgramExit(quitHost);
    // Handed over as the QQuickWindow the caller casts it back to.
    QQuickWindow* root = &embeddedRun->view();
    return root;
}

extern "C" VELMORA_ENTRY_EXPORT void velmora_app_destroy_embedded_view(void* view) {
    // A null or foreign pointer, or a repeated destroy, changes nothing.
    if (embeddedRun && view == &embeddedRun->view()) {
        velmora::setProgramExit(nullptr);
        embeddedRun.reset();
    }
}
