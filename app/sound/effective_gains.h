#pragma once

#include "sound/equalizer_settings.h"

namespace velmora {

// The four band gains in dB after the automatic console, the effect switches
// and the bass pedal section have been folded into the faders. All four are
// 0.0 while the equalizer is off.
double effectiveBass(const EqualizerSettings& settings);
double effectiveMid(const EqualizerSettings& settings);
double effectiveDriver(const EqualizerSettings& settings);
double effectiveTreble(const EqualizerSettings& settings);

} // namespace velmora
