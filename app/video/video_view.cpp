#include "video/video_view.h"

#include "video/video_frame_node.h"

namespace velmora {

VideoView::VideoView(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

void VideoView::setVideoOutput(VideoOutput* output) {
    if (output == m_output) return;
    disconnect(m_frameConnection);
    m_output = output;
    if (output) m_frameConnection = connect(output, &VideoOutput::frameChanged, this, &QQuickItem::update);
    update();
    Q_EMIT videoOutputChanged();
}

void VideoView::setFillMode(FillMode mode) {
    if (mode == m_fillMode) return;
    m_fillMode = mode;
    update();
    Q_EMIT fillModeChanged();
}

void VideoView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) update();
}

QSGNode* VideoView::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    auto* node = static_cast<VideoFrameNode*>(oldNode);
    if (!node) node = new VideoFrameNode(window());
    const VideoFill fill = m_fillMode == PreserveAspectCrop ? VideoFill::crop : VideoFill::fit;
    node->update(m_output ? m_output->frames() : nullptr, boundingRect(), fill);
    return node;
}

} // namespace velmora
