#include "records/track_source_style.h"

namespace velmora {

QString sourceLabel(TrackSource source) {
    switch (source) {
        case TrackSource::vault:
            return QStringLiteral("Velmora Vault");
        case TrackSource::device:
            return QStringLiteral("En Dispositivo");
        case TrackSource::youtubeStream:
            break;
    }
    // Unknown origins are treated as streams everywhere else too.
    return QStringLiteral("YouTube Stream");
}

QColor sourceColor(TrackSource source) {
    switch (source) {
        case TrackSource::vault:
            return QColor::fromRgba(0xFF10B981);
        case TrackSource::device:
            return QColor::fromRgba(0xFFF59E0B);
        case TrackSource::youtubeStream:
            break;
    }
    return QColor::fromRgba(0xFFFF3D71);
}

} // namespace velmora
