/*
 * Wraps OpenGL sync objects behind one availability test, which each operation repeats on the
 * current context, so a missing context or missing support turns the call into a no-op.
 */
#include "video/gl_fence.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

namespace velmora::gl {

bool hasFences() {
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) return false;
    const auto version = context->format().version();
    if (context->isOpenGLES()) return version >= qMakePair(3, 0);
    // Pairs compare the major number first, so 4.0 passes 3.2; desktop GL 3.1 passes only with the
    // extension.
    return version >= qMakePair(3, 2) || context->hasExtension(QByteArrayLiteral("GL_ARB_sync"));
}

GLsync insertFence() {
    if (!hasFences()) return nullptr;
    QOpenGLExtraFunctions* functions = QOpenGLContext::currentContext()->extraFunctions();
    GLsync fence = functions->glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    functions->glFlush();
    return fence;
}

void waitOnGpu(GLsync fence) {
    if (!fence || !hasFences()) return;
    // Zero flags and GL_TIMEOUT_IGNORED are the only values glWaitSync accepts.
    QOpenGLContext::currentContext()->extraFunctions()->glWaitSync(fence, 0, GL_TIMEOUT_IGNORED);
}

void deleteFence(GLsync fence) {
    if (!fence || !hasFences()) return;
    QOpenGLContext::currentContext()->extraFunctions()->glDeleteSync(fence);
}

} // namespace velmora::gl
