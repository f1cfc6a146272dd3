/*
 * Gives a track's origin its badge text and its tint; both switches leave any origin they don't
 * name with the stream values.
 */
#include "records/track_source_style.h"

namespace velmora {

QString sourceLabel(TrackSource source) {
    switch (source) {
        case TrackSource::Vault:
            return QStringLiteral("Velmora Vault");
        case TrackSource::Device:
            return QStringLiteral("En Dispositivo");
        case TrackSource::YouTubeStream:
            break;
    }
    // Unknown origins are treated as streams everywhere else too.
    return QStringLiteral("YouTube Stream");
}

QColor sourceColor(TrackSource source) {
    switch (source) {
        case TrackSource::Vault:
            return QColor::fromRgba(0xFF10B981);
        case TrackSource::Device:
            return QColor::fromRgba(0xFFF59E0B);
        case TrackSource::YouTubeStream:
            break;
    }
    // Stream tracks and values outside the enum both land here, matching the fallback in
    // sourceLabel.
    return QColor::fromRgba(0xFFFF3D71);
}

} // namespace velmora
