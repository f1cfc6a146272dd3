#pragma once

#include <QString>

#include <mpv/client.h>
#include <mpv/render.h>

namespace velmora::mpv {

// Every libmpv function the program calls. The program does not link libmpv:
// the library and the couple of hundred libraries it brings would cost every
// start a good part of its time before the first frame. It is opened once,
// off the UI thread, when the first player starts its engine.
#define VELMORA_MPV_FUNCTIONS(X)                                                                            \
    X(client_api_version) X(error_string) X(create) X(create_weak_client) X(initialize) X(destroy)          \
    X(terminate_destroy) X(set_option_string) X(set_property_string) X(set_property_async)                  \
    X(get_property_async) X(command_async) X(observe_property) X(request_log_messages) X(set_wakeup_callback) \
    X(wait_event) X(render_context_create) X(render_context_free) X(render_context_render)                  \
    X(render_context_set_update_callback) X(render_context_update)

struct Functions {
#define VELMORA_MPV_POINTER(name) decltype(&::mpv_##name) name = nullptr;
    VELMORA_MPV_FUNCTIONS(VELMORA_MPV_POINTER)
#undef VELMORA_MPV_POINTER
};

// Opens libmpv and resolves its functions; the first call does the work and
// blocks meanwhile (run it off the UI thread), later calls from any thread
// return its outcome. Null when libmpv is missing, too old or incomplete;
// `why` then says what went wrong.
const Functions* load(QString* why = nullptr);

// The functions once load() has succeeded: only code that runs on an engine
// that exists calls this.
const Functions& api();

} // namespace velmora::mpv
