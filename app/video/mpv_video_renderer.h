#pragma once

#include <QObject>
#include <QSize>
#include <atomic>
#include <memory>
#include <vector>

#include <mpv/client.h>
#include <mpv/render.h>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace velmora {

class VideoFrameExchange;

// mpv's OpenGL renderer for one player, living on a thread of its own: it owns
// an OpenGL context in Qt's global share group and mpv's render context made
// with it, and draws every new frame into one of a few textures that it hands
// to the views through the exchange: at the size the views show the picture,
// never larger than the picture's own.
class MpvVideoRenderer : public QObject {
    Q_OBJECT
public:
    explicit MpvVideoRenderer(std::shared_ptr<VideoFrameExchange> frames);
    ~MpvVideoRenderer() override;

    // These run on the render thread. start() fails quietly where OpenGL or mpv's renderer is unavailable.
    bool start(mpv_handle* handle, QOffscreenSurface* surface);
    void stop();
    // The display size of the video; empty while there is none.
    void setPictureSize(QSize size);
    // The pixels the largest view covers; empty while no view shows the picture.
    void setViewedSize(QSize size);

Q_SIGNALS:
    // A new picture (or none) is in the exchange.
    void frameReady();

private:
    static void onMpvUpdate(void* self);
    void render();
    QOpenGLFramebufferObject* targetFor(int slot);
    QSize drawingSize() const;

    std::shared_ptr<VideoFrameExchange> m_frames;
    QOffscreenSurface* m_surface = nullptr;
    std::unique_ptr<QOpenGLContext> m_context;
    mpv_render_context* m_render = nullptr;
    std::vector<std::unique_ptr<QOpenGLFramebufferObject>> m_targets;
    QSize m_pictureSize;
    QSize m_viewedSize;
    // A frame mpv offered could not be drawn yet; draw the current one at the next chance.
    bool m_redrawOwed = false;
    std::atomic<bool> m_renderQueued{false};
};

} // namespace velmora
