#pragma once

#include <memory>

#include "playback/media_player.h"

namespace velmora {

// Prepares the media engine for use; called once, before any player exists.
void initialiseMediaEngine();

// A player on the real media engine, with default settings.
std::unique_ptr<MediaPlayer> createMediaPlayer();

} // namespace velmora
