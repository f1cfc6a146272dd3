#pragma once

#include "records/enums.h"

#include <QColor>
#include <QString>

namespace velmora {

// How the screens name and tint a track's origin (badges, list rows, players).
QString sourceLabel(TrackSource source);
QColor sourceColor(TrackSource source);

} // namespace velmora
