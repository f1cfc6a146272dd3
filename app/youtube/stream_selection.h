#pragma once

#include <stdexcept>

#include "youtube/client/video_service_client.h"

namespace velmora {

// No stream of a video can be played or saved; the message is for the user.
class StreamUnavailableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What playback opens: with `audioOnly` false the muxed MP4 stream of format
// 22, else of format 18, else the best muxed MP4 one; without any muxed MP4
// (and always with `audioOnly`) the best audio-only stream.
MediaStream playbackStream(const StreamManifest& manifest, bool audioOnly);

// The best audio-only stream: MP4 over any other container even at a lower
// bitrate, then the highest bitrate. Throws StreamUnavailableError.
MediaStream bestAudioStream(const StreamManifest& manifest);

// What a download into the vault saves: the muxed MP4 stream of format 18 (the
// first muxed MP4 one when there is no 18), else the best audio-only stream.
// Throws StreamUnavailableError.
MediaStream bestDownloadStream(const StreamManifest& manifest);

} // namespace velmora
