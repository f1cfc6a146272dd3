#pragma once

#include "sound/equalizer_settings.h"

#include <QString>

namespace velmora {

// The level handed to the engine, in percent of unity: the user volume
// (silence while muted) raised by the preamp, never above 150.
double engineVolumePercent(double volume, bool isMuted, double preampGain);

// The engine's "af" text: six peaking stages from sub-bass to air, then the
// Tambora stages when that section is on, joined with commas. Empty while the
// equalizer is off, which the engine reads as "no filters".
QString buildFilterChain(const EqualizerSettings& settings);

// Band gains as the shortest decimal text that reads back as the same double,
// always with a decimal point ("4.0", "-9.25"). Laid out like JavaScript and
// Dart print doubles: exponent form below 1e-6 and from 1e21 in magnitude
// ("1e-7", "1.5e-7", "1e+21"); negative zero as "0.0". Infinities and NaN
// come out as "inf", "-inf" and "nan", which the filter's number parser
// still reads.
QString formatGain(double gain);

// Tambora gains: fixed notation with one decimal, to the nearest tenth of
// the exact double; an exact half (x.25, x.75) rounds away from zero, and
// what rounds to zero has no sign.
QString formatTenths(double gain);

} // namespace velmora
