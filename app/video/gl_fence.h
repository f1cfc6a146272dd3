#pragma once

#include <QtGui/qopengl.h>

namespace velmora::gl {

// Sync objects order work between contexts of one share group. Every function
// acts on the current context and does nothing where sync objects are missing
// (desktop GL before 3.2 without ARB_sync, GLES 2).
bool hasFences();
// A fence after everything submitted so far, flushed so other contexts can wait on it; null without fences.
GLsync insertFence();
// Makes this context's later commands wait for the fence on the GPU; the CPU goes on.
void waitOnGpu(GLsync fence);
void deleteFence(GLsync fence);

} // namespace velmora::gl
