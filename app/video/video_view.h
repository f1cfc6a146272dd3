#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration>

#include "video/video_output.h"

namespace velmora {

// Shows the picture of a video output: black over the whole item, the picture
// scaled smoothly but cheaply and centred on it. It draws nothing else; the
// screens put their own controls on top. Any number of views may show the
// same output.
class VideoView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VideoOutput* videoOutput READ videoOutput WRITE setVideoOutput NOTIFY videoOutputChanged)
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
public:
    enum FillMode {
        PreserveAspectFit,  // the whole picture, with bars
        PreserveAspectCrop, // the whole item, the picture's excess cut off
    };
    Q_ENUM(FillMode)

    explicit VideoView(QQuickItem* parent = nullptr);
    ~VideoView() override;

    VideoOutput* videoOutput() const { return m_output; }
    void setVideoOutput(VideoOutput* output);
    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode);

Q_SIGNALS:
    void videoOutputChanged();
    void fillModeChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // Tells the output how large this view shows the picture, or that it shows none.
    void reportViewedSize();
    void reportViewedSize(const QQuickWindow* shownIn);

    QPointer<VideoOutput> m_output;
    QMetaObject::Connection m_frameConnection;
    FillMode m_fillMode = PreserveAspectFit;
};

} // namespace velmora
