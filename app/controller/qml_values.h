#pragma once

#include <QList>
#include <QVariant>

#include <optional>

#include "records/track.h"

namespace velmora {

// A track handed over from QML: a record read from a list model (`get(row)`).
std::optional<Track> trackFromQml(const QVariant& value);

// The tracks of a list handed over from QML: a list model of tracks, or an
// array of track records. Anything else is an empty list.
QList<Track> tracksFromQml(const QVariant& value);

// Tracks as an array of records for QML.
QVariantList tracksToQml(const QList<Track>& tracks);

} // namespace velmora
