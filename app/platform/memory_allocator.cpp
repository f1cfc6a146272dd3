/*
 * Sets two glibc malloc limits through mallopt; with another C library it does nothing.
 */
#include "platform/memory_allocator.h"

#include <QtGlobal>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmora::platform {

namespace {

constexpr int kHeaps = 2;
constexpr int kLargeBlockBytes = 1024 * 1024;

} // namespace

void tuneMemoryAllocator() {
#if defined(__GLIBC__)
    if (!qEnvironmentVariableIsSet("MALLOC_ARENA_MAX")) mallopt(M_ARENA_MAX, kHeaps);
    // Setting any value here also turns off glibc's own adjustment of the threshold.
    if (!qEnvironmentVariableIsSet("MALLOC_MMAP_THRESHOLD_")) mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

} // namespace velmora::platform
