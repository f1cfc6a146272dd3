#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "records/playback_session.h"
#include "records/track.h"

namespace velmora {

// The saved session as the library stands now. A record of the vault or of a
// device folder stays only while the library holds its track and its file
// is there; a YouTube record always stays, to be resolved again when it
// plays. Kept records take the library's version of their track. The current
// entry follows its track; when that track is gone, the entry after it is
// current (the first one, when none follows), from its start.
// Looks at files, so it runs off the window's thread.
PlaybackSession sessionWithinLibrary(PlaybackSession saved, const QList<Track>& library,
                                     const std::function<bool(const QString&)>& fileExists);

} // namespace velmora
