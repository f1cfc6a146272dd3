/*
 * Sorts an engine's error text by looking for fixed substrings in a lower-cased copy of it. Two
 * lists are tried in order, and a text that neither list knows counts as a failure of the track,
 * so an unfamiliar message is not swallowed as noise.
 */
#include "controller/engine_error_sorting.h"

#include <QStringList>

namespace velmora {

namespace {

// Entries in both lists must be lower case, because contains() compares case-sensitively with the
// lowered message.
const QStringList kNoiseWords{
    "option af",   "filter",   "decoder", "codec",        "hwdec",
    "swscaler",    "d3d11",    "dxva",    "vaapi",        "vulkan",
    "under-run",   "underrun", "buffer",  "audio-reinit", "track-switched",
    "ffmpeg",      "tls",      "http",    "tcp",          "connection reset",
    "end of file", "eof",
};

const QStringList kNoSoundPhrases{
    "could not open audio device",
    "failed to open audio device",
    "failed to initialize audio device",
    "audio device not found",
    "no audio device",
    // libmpv's own wording when no output driver can start.
    "could not open/initialize audio device",
};

bool containsAny(const QString& text, const QStringList& words) {
    for (const QString& word : words) {
        if (text.contains(word)) return true;
    }
    return false;
}

} // namespace

EngineErrorKind sortEngineError(const QString& message) {
    const QString lower = message.toLower();
    if (containsAny(lower, kNoiseWords)) return EngineErrorKind::noise;
    if (containsAny(lower, kNoSoundPhrases)) return EngineErrorKind::noSoundOutput;
    return EngineErrorKind::trackFailure;
}

} // namespace velmora
