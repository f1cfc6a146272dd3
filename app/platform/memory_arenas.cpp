/*
 * Caps glibc's malloc arenas at two through mallopt; with another C library the call does nothing.
 */
#include "platform/memory_arenas.h"

#include <QtGlobal>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmora::platform {

namespace {

constexpr int kHeaps = 2;

} // namespace

void limitMemoryArenas() {
#if defined(__GLIBC__)
    if (!qEnvironmentVariableIsSet("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, kHeaps);
#endif
}

} // namespace velmora::platform
