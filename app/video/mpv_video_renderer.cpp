#include "video/mpv_video_renderer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <mpv/render_gl.h>

#include <algorithm>
#include <cmath>

#include "playback/mpv_library.h"
#include "video/gl_fence.h"
#include "video/video_frame_exchange.h"

namespace velmora {

namespace {

// The picture on screen, the one being drawn, and room for views in a second
// window that have not caught up yet.
constexpr int kMaxTargets = 4;

void* procAddress(void*, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

} // namespace

MpvVideoRenderer::MpvVideoRenderer(std::shared_ptr<VideoFrameExchange> frames) : m_frames(std::move(frames)) {}

MpvVideoRenderer::~MpvVideoRenderer() = default;

bool MpvVideoRenderer::start(mpv_handle* handle, QOffscreenSurface* surface) {
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->setShareContext(QOpenGLContext::globalShareContext());
    if (!context->create() || !context->makeCurrent(surface)) return false;

    mpv_opengl_init_params glParams{&procAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glParams},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv::api().render_context_create(&m_render, handle, params) < 0) {
        m_render = nullptr;
        context->doneCurrent();
        return false;
    }
    m_surface = surface;
    m_context = std::move(context);
    m_frames->open(m_context->shareGroup());
    mpv::api().render_context_set_update_callback(m_render, &MpvVideoRenderer::onMpvUpdate, this);
    return true;
}

void MpvVideoRenderer::stop() {
    if (!m_render) return;
    m_context->makeCurrent(m_surface);
    mpv::api().render_context_set_update_callback(m_render, nullptr, nullptr);
    mpv::api().render_context_free(m_render);
    m_render = nullptr;
    for (GLsync fence : m_frames->close()) gl::deleteFence(fence);
    m_targets.clear();
    m_context->doneCurrent();
    m_context.reset();
}

void MpvVideoRenderer::setPictureSize(QSize size) {
    m_pictureSize = size;
    if (size.isEmpty()) {
        m_frames->clear();
        Q_EMIT frameReady();
        return;
    }
    m_redrawOwed = true;
    render();
}

void MpvVideoRenderer::setViewedSize(QSize size) {
    if (size == m_viewedSize) return;
    m_viewedSize = size;
    // A paused picture is drawn again at the new size.
    m_redrawOwed = true;
    render();
}

// Runs on one of mpv's threads: only schedule, at most one render at a time.
void MpvVideoRenderer::onMpvUpdate(void* self) {
    auto* renderer = static_cast<MpvVideoRenderer*>(self);
    if (renderer->m_renderQueued.exchange(true)) return;
    QMetaObject::invokeMethod(renderer, &MpvVideoRenderer::render, Qt::QueuedConnection);
}

void MpvVideoRenderer::render() {
    m_renderQueued.store(false);
    if (!m_render || !m_context->makeCurrent(m_surface)) return;
    if (mpv::api().render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME) m_redrawOwed = true;
    // Until mpv has told us the picture's size there is nothing to size the texture by.
    if (!m_redrawOwed || m_pictureSize.isEmpty()) return;

    VideoFrameExchange::Reservation reservation = m_frames->reserve(kMaxTargets);
    for (GLsync fence : reservation.fencesToRetire) {
        gl::waitOnGpu(fence);
        gl::deleteFence(fence);
    }
    if (reservation.slot < 0) return;

    QOpenGLFramebufferObject* target = targetFor(reservation.slot);
    mpv_opengl_fbo fbo{GLint(target->handle()), target->width(), target->height(), 0};
    // Qt Quick samples textures top row first, which is how mpv fills an unflipped target.
    int flipY = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv::api().render_context_render(m_render, params);
    GLsync ready = gl::insertFence();
    if (!ready) m_context->functions()->glFinish();
    m_frames->publish(reservation.slot, target->texture(), target->size(), ready);
    m_redrawOwed = false;
    Q_EMIT frameReady();
}

QOpenGLFramebufferObject* MpvVideoRenderer::targetFor(int slot) {
    if (int(m_targets.size()) <= slot) m_targets.resize(size_t(slot) + 1);
    auto& target = m_targets[size_t(slot)];
    const QSize size = drawingSize();
    if (!target || target->size() != size) target = std::make_unique<QOpenGLFramebufferObject>(size);
    return target.get();
}

// Drawing a large picture only to have it scaled down on screen costs the most
// where OpenGL runs in software; the picture is drawn just large enough to
// cover the largest view, keeping its shape.
QSize MpvVideoRenderer::drawingSize() const {
    if (m_viewedSize.isEmpty()) return m_pictureSize;
    const double scale = std::max(double(m_viewedSize.width()) / m_pictureSize.width(),
                                  double(m_viewedSize.height()) / m_pictureSize.height());
    if (scale >= 1) return m_pictureSize;
    return QSize(std::max(1, int(std::ceil(m_pictureSize.width() * scale))),
                 std::max(1, int(std::ceil(m_pictureSize.height() * scale))));
}

} // namespace velmora
