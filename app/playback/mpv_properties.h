#pragma once

#include <cstdint>

namespace velmora::mpv {

// Names of the engine properties the player reads and writes, in one place.
inline constexpr const char* kPause = "pause";
inline constexpr const char* kTimePos = "time-pos";
inline constexpr const char* kDuration = "duration";
inline constexpr const char* kEofReached = "eof-reached";
inline constexpr const char* kPausedForCache = "paused-for-cache";
inline constexpr const char* kIdleActive = "idle-active";
inline constexpr const char* kTrackList = "track-list";
inline constexpr const char* kVolume = "volume";
inline constexpr const char* kVideoOutput = "vo";

// Reply ids: observed properties, the position and length queries, and above them commands.
enum class Observed : std::uint64_t { pause = 1, duration, eofReached, pausedForCache, idleActive, trackList };
inline constexpr std::uint64_t kPositionQueryId = 90;
inline constexpr std::uint64_t kDurationQueryId = 91;
inline constexpr std::uint64_t kFirstCommandReplyId = 100;

} // namespace velmora::mpv
