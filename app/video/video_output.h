#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QtQmlIntegration>
#include <memory>

#include "playback/media_player.h"

class QOffscreenSurface;
class QThread;
struct mpv_handle;

namespace velmora {

class MpvMediaPlayer;
class MpvVideoClient;
class MpvVideoRenderer;
class VideoFrameExchange;

// The picture source of one player; every video view on screen draws from it.
//
// mpv drops the video track of a file opened while it has no render context,
// so for a libmpv player the renderer starts as soon as the player's engine
// runs, before the engine takes any command and before any view exists, on a
// thread of its own with an OpenGL context in Qt's global share group; the
// views show its textures without copying them. It stops when the
// player announces that it releases its handle. Over any other player, or
// where OpenGL is unavailable (the offscreen platform), there is no picture:
// the player then keeps dropping pictures and the sound plays on.
class VideoOutput : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A video output belongs to its player")
public:
    explicit VideoOutput(MediaPlayer* player, QObject* parent = nullptr);
    ~VideoOutput() override;

    // Call before the application object exists: the views need the OpenGL
    // scene graph, and every window's context must share textures with the
    // renderer's, which Qt only arranges when asked before it starts.
    static void prepareGraphics();

    MediaPlayer* player() const { return m_player; }
    // Whether pictures can be produced: from when the player's engine runs, where OpenGL is available.
    bool isRendering() const { return m_renderer != nullptr; }
    // For the views' scene graph nodes; outlives this object while they hold pictures.
    std::shared_ptr<VideoFrameExchange> frames() const { return m_frames; }
    // How many device pixels a view shows the picture on; an empty size takes
    // the view out. Pictures are drawn large enough for the largest view.
    void setViewedSize(const QObject* view, QSize pixels);

Q_SIGNALS:
    // A new picture, or none any more: views redraw.
    void frameChanged();

private:
    void attachTo(MpvMediaPlayer* player);
    bool startRenderer(mpv_handle* handle);
    void stopRenderer();

    QPointer<MediaPlayer> m_player;
    std::shared_ptr<VideoFrameExchange> m_frames;
    std::unique_ptr<QOffscreenSurface> m_surface;
    std::unique_ptr<QThread> m_renderThread;
    MpvVideoRenderer* m_renderer = nullptr; // lives on the render thread
    MpvVideoClient* m_client = nullptr;
    QHash<const QObject*, QSize> m_viewedSizes;
    QSize m_largestViewedSize;
};

} // namespace velmora
