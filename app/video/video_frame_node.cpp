#include "video/video_frame_node.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QtQuick/qsgtexture_platform.h>

namespace velmora {

VideoFrameNode::VideoFrameNode(QQuickWindow* window) : m_window(window), m_backdrop(window->createRectangleNode()) {
    m_backdrop->setColor(Qt::black);
    appendChildNode(m_backdrop);
}

void VideoFrameNode::update(const std::shared_ptr<VideoFrameExchange>& frames, QRectF area, VideoFill fill) {
    m_backdrop->setRect(area);
    if (frames.get() != m_source) {
        dropPicture();
        m_source = frames.get();
    }
    if (frames && frames->serial() != m_lease.serial()) takeNewestPicture(frames);
    if (!m_picture) return;
    const VideoPlacement placement = placeVideo(m_lease.size(), area, fill);
    m_picture->setRect(placement.target);
    m_picture->setSourceRect(placement.source);
}

void VideoFrameNode::takeNewestPicture(const std::shared_ptr<VideoFrameExchange>& frames) {
    VideoFrameLease newest = frames->acquire();
    if (newest.isNull()) {
        dropPicture();
        m_lease = std::move(newest);
        return;
    }
    if (!m_picture) {
        m_picture = m_window->createImageNode();
        // Plain bilinear scaling: cheap, and enough for a picture that is mostly shown near its own size.
        m_picture->setFiltering(QSGTexture::Linear);
        m_picture->setOwnsTexture(true);
        appendChildNode(m_picture);
    }
    m_picture->setTexture(QNativeInterface::QSGOpenGLTexture::fromNative(newest.texture(), m_window, newest.size()));
    // The previous picture is let go only after the new one is in place.
    m_lease = std::move(newest);
}

void VideoFrameNode::dropPicture() {
    delete m_picture;
    m_picture = nullptr;
    m_lease = VideoFrameLease();
}

} // namespace velmora
