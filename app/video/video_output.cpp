/*
 * Keeps a renderer running on its own thread while an mpv player has its handle, and relays
 * between it and the views. Construction attaches at once or when the engine starts; attaching
 * starts the renderer, then makes the client whose picture sizes drive it. Views report their
 * sizes here, and only a changed maximum crosses to the render thread. Stopping, on the player's
 * release or on destruction, blocks until that thread has ended.
 */
#include "video/video_output.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QThread>
#include <utility>

#include "core/log_categories.h"
#include "playback/mpv_media_player.h"
#include "video/mpv_video_client.h"
#include "video/mpv_video_renderer.h"
#include "video/video_frame_exchange.h"

namespace velmora {

VideoOutput::VideoOutput(MediaPlayer* player, QObject* parent)
    : QObject(parent), m_player(player), m_frames(std::make_shared<VideoFrameExchange>()) {
    auto* mpvPlayer = qobject_cast<MpvMediaPlayer*>(player);
    if (!mpvPlayer) return;
    if (mpvPlayer->handle()) {
        attachTo(mpvPlayer);
        return;
    }
    // The engine starts in the background; the render context is made before it takes any command.
    connect(mpvPlayer, &MpvMediaPlayer::engineStarted, this, [this, mpvPlayer] { attachTo(mpvPlayer); },
            Qt::SingleShotConnection);
}

void VideoOutput::attachTo(MpvMediaPlayer* player) {
    // When the renderer cannot start, the player is not switched to the render context and no
    // client is made.
    if (!player->handle() || !startRenderer(player->handle())) return;
    player->useRenderContextForPictures();
    m_client = new MpvVideoClient(player->handle(), this);
    connect(m_client, &MpvVideoClient::pictureSizeChanged, m_renderer, &MpvVideoRenderer::setPictureSize);
    connect(player, &MpvMediaPlayer::aboutToRelease, this, &VideoOutput::stopRenderer);
    if (!QOpenGLContext::globalShareContext()) {
        qCWarning(logVideo,
                  "VideoOutput: windows cannot show the video; call VideoOutput::prepareGraphics() "
                  "before the application object is created");
    }
}

VideoOutput::~VideoOutput() { stopRenderer(); }

void VideoOutput::prepareGraphics() {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

// The view serves only as a key and is not dereferenced, so it may call this from its own
// destructor.
void VideoOutput::setViewedSize(const QObject* view, QSize pixels) {
    if (pixels.isEmpty())
        m_viewedSizes.remove(view);
    else
        m_viewedSizes.insert(view, pixels);
    QSize largest;
    // Width and height grow separately: views of 1920x400 and 800x1080 give 1920x1080, which
    // neither view has.
    for (const QSize& size : std::as_const(m_viewedSizes)) largest = largest.expandedTo(size);
    if (largest == m_largestViewedSize) return;
    m_largestViewedSize = largest;
    if (m_renderer) {
        // The call is queued to the render thread and runs after this function may have returned,
        // hence the captures by value.
        QMetaObject::invokeMethod(m_renderer, [renderer = m_renderer, largest] { renderer->setViewedSize(largest); });
    }
}

bool VideoOutput::startRenderer(mpv_handle* handle) {
    // An offscreen surface has to be made on the GUI thread; the context is made on the render thread.
    auto surface = std::make_unique<QOffscreenSurface>();
    surface->setFormat(QSurfaceFormat::defaultFormat());
    surface->create();
    if (!surface->isValid()) return false;

    auto thread = std::make_unique<QThread>();
    thread->setObjectName(QStringLiteral("video render"));
    auto* renderer = new MpvVideoRenderer(m_frames);
    renderer->moveToThread(thread.get());
    // The renderer is deleted on its own thread as that thread finishes, so quitting and waiting
    // also disposes of it, on the failure path too.
    connect(thread.get(), &QThread::finished, renderer, &QObject::deleteLater);
    thread->start();

    // Waits once, so that a file opened right after construction already finds the render context.
    bool started = false;
    // Capturing locals by reference works only because this call blocks until the lambda has run.
    QMetaObject::invokeMethod(
        renderer, [&] { started = renderer->start(handle, surface.get()); }, Qt::BlockingQueuedConnection);
    if (!started) {
        thread->quit();
        thread->wait();
        return false;
    }
    connect(renderer, &MpvVideoRenderer::frameReady, this, &VideoOutput::frameChanged);
    m_surface = std::move(surface);
    m_renderThread = std::move(thread);
    m_renderer = renderer;
    return true;
}

void VideoOutput::stopRenderer() {
    delete std::exchange(m_client, nullptr);
    // A second call ends here, as when the destructor runs after the player has already released
    // its handle.
    if (!m_renderer) return;
    // mpv's render context must be gone before the player's handle; this waits at most one frame.
    QMetaObject::invokeMethod(m_renderer, &MpvVideoRenderer::stop, Qt::BlockingQueuedConnection);
    m_renderer = nullptr;
    m_renderThread->quit();
    m_renderThread->wait();
    m_renderThread.reset();
    // The surface outlives the render thread, whose context was made current on it, and is
    // destroyed here on the owner's side.
    m_surface.reset();
    Q_EMIT frameChanged();
}

} // namespace velmora
