#pragma once

#include <QString>

namespace velmora {

enum class EngineErrorKind {
    noise,         // harmless chatter of decoders, filters and the network
    noSoundOutput, // no sound device could be opened
    trackFailure,  // the media itself could not be played
};

// Sorts one engine error message (already trimmed, not empty). Noise words are
// tested first, so a message naming both a device and, say, a buffer is noise.
EngineErrorKind sortEngineError(const QString& message);

} // namespace velmora
