/*
 * Shows an output's newest picture as a Qt Quick item. A new frame, fill mode or size only
 * schedules an update; the scene graph then calls updatePaintNode(), which hands the exchange,
 * bounds and fill to the node. Separately, changes of size, window, visibility or pixel ratio tell
 * the output how many pixels this view covers.
 */
#include "video/video_view.h"

#include <QQuickWindow>

#include "video/video_frame_node.h"

namespace velmora {

VideoView::VideoView(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

VideoView::~VideoView() {
    if (m_output) m_output->setViewedSize(this, {});
}

void VideoView::setVideoOutput(VideoOutput* output) {
    if (output == m_output) return;
    disconnect(m_frameConnection);
    // Otherwise the old output would go on drawing pictures large enough for this view.
    if (m_output) m_output->setViewedSize(this, {});
    m_output = output;
    if (output) m_frameConnection = connect(output, &VideoOutput::frameChanged, this, &QQuickItem::update);
    reportViewedSize();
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
    // A mere move changes neither the node's content nor the pixel count.
    if (newGeometry.size() == oldGeometry.size()) return;
    update();
    reportViewedSize();
}

void VideoView::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // The window is null when the item leaves its scene, which takes the view out.
    if (change == ItemSceneChange)
        reportViewedSize(value.window);
    else if (change == ItemVisibleHasChanged || change == ItemDevicePixelRatioHasChanged)
        reportViewedSize();
}

void VideoView::reportViewedSize() { reportViewedSize(window()); }

void VideoView::reportViewedSize(const QQuickWindow* shownIn) {
    if (!m_output) return;
    // A 640x360 item at a pixel ratio of 1.5 reports 960x540.
    const QSize pixels =
        isVisible() && shownIn ? (size() * shownIn->effectiveDevicePixelRatio()).toSize() : QSize();
    m_output->setViewedSize(this, pixels);
}

QSGNode* VideoView::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
    auto* node = static_cast<VideoFrameNode*>(oldNode);
    if (!node) node = new VideoFrameNode(window());
    const VideoFill fill = m_fillMode == PreserveAspectCrop ? VideoFill::crop : VideoFill::fit;
    // Without an output the node gets a null exchange, drops its picture and stays black.
    node->update(m_output ? m_output->frames() : nullptr, boundingRect(), fill);
    return node;
}

} // namespace velmora
