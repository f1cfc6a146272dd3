#pragma once

#include <QRectF>
#include <QSGNode>
#include <memory>

#include "video/video_fit.h"
#include "video/video_frame_exchange.h"

class QQuickWindow;
class QSGImageNode;
class QSGRectangleNode;

namespace velmora {

// A view's scene graph content: black over the whole area and, when the
// renderer has one, the newest picture placed on it. Lives on the scene graph
// thread and holds its picture until a newer one replaces it.
class VideoFrameNode : public QSGNode {
public:
    explicit VideoFrameNode(QQuickWindow* window);

    // With the window's context current (scene graph synchronisation).
    void update(const std::shared_ptr<VideoFrameExchange>& frames, QRectF area, VideoFill fill);

private:
    void takeNewestPicture(const std::shared_ptr<VideoFrameExchange>& frames);
    void dropPicture();

    QQuickWindow* m_window;
    QSGRectangleNode* m_backdrop;
    QSGImageNode* m_picture = nullptr;
    const VideoFrameExchange* m_source = nullptr;
    VideoFrameLease m_lease;
};

} // namespace velmora
