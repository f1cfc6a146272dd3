#pragma once

#include <QDBusObjectPath>
#include <QVariantMap>

#include <chrono>
#include <optional>

#include "records/track.h"

namespace velmora::desktop {

// The object path that names a track to media-control clients. Track ids may
// hold characters a path cannot; each of those is written as "_" and its hex code.
QDBusObjectPath trackObjectPath(const std::optional<Track>& track);

// What a client shows of the current track: id, length (µs, when known),
// artwork (the cover file, else the thumbnail address), title, artists, album.
// Empty without a track. `length` is the engine's when it reported one.
QVariantMap trackMetadata(const std::optional<Track>& track, std::chrono::milliseconds length);

} // namespace velmora::desktop
