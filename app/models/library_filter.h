#pragma once

#include <QList>
#include <QString>

#include "models/enums.h"
#include "models/track.h"

namespace velmora {

// The library as the user narrows it: the tracks the filter keeps and, when the
// trimmed query is not empty, whose title, artist or album contains it in any
// letter case. Input order is kept. Runs on every keystroke over the whole
// library, so it allocates nothing per track.
QList<Track> filterLibraryTracks(const QList<Track>& tracks, LibraryFilter filter, const QString& query);

} // namespace velmora
