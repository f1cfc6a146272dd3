#pragma once

#include <QRectF>
#include <QSizeF>

namespace velmora {

enum class VideoFill {
    fit,  // the whole picture, centred, with bars where the aspects differ
    crop, // the whole area, the picture's excess cut off evenly on both sides
};

struct VideoPlacement {
    QRectF target; // where the picture goes, in the area's coordinates
    QRectF source; // the part of the picture shown, in picture pixels
};

// Where a picture of the given size goes inside an area, keeping its aspect.
// Empty target when either size is empty.
VideoPlacement placeVideo(QSizeF picture, QRectF area, VideoFill fill);

} // namespace velmora
