/*
 * Scales by the smaller of the two side ratios to show everything, or the larger to fill the area.
 */
#include "video/video_fit.h"

#include <algorithm>

namespace velmora {

VideoPlacement placeVideo(QSizeF picture, QRectF area, VideoFill fill) {
    if (picture.isEmpty() || area.isEmpty()) return {};
    const double widthScale = area.width() / picture.width();
    const double heightScale = area.height() / picture.height();
    if (fill == VideoFill::fit) {
        const QSizeF shown = picture * std::min(widthScale, heightScale);
        QRectF target(QPointF(), shown);
        target.moveCenter(area.center());
        return {target, QRectF(QPointF(), picture)};
    }
    // A 1920x1080 picture in a 1000x1000 area has scales 0.52 and 0.93; dividing by the larger
    // leaves 1080x1080 picture pixels, starting at x 420.
    const QSizeF visible = area.size() / std::max(widthScale, heightScale);
    QRectF source(QPointF(), visible);
    source.moveCenter(QRectF(QPointF(), picture).center());
    return {area, source};
}

} // namespace velmora
