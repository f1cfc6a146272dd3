#include "sound/effective_gains.h"

#include <algorithm>

namespace velmora {
namespace {

// Each DI model voices the low end differently; unknown models still run the
// pedal section, only without a voicing of their own.
double diModelBassBonus(int model) {
    switch (model) {
        case 1:
            return 3.5;
        case 2:
            return 5.0;
        case 3:
            return 4.0;
        case 4:
            return 6.5;
        default:
            return 0.0;
    }
}

bool pedalEngaged(const EqualizerSettings& settings) { return settings.zoomDiModel != 0; }

bool autoClarityOn(const EqualizerSettings& settings) { return settings.autoConsole && settings.autoClarity; }

} // namespace

// The terms are added one at a time in a fixed order: the sum of doubles
// depends on it, and the chain text shows every digit of the result.
double effectiveBass(const EqualizerSettings& settings) {
    if (!settings.eqActive) return 0.0;
    double gain = settings.bassGain;
    if (pedalEngaged(settings)) {
        gain += settings.zoomSubDepth * 0.85;
        gain += diModelBassBonus(settings.zoomDiModel);
        if (settings.zoomBassSustain) gain += 2.0;
    }
    if (settings.autoConsole && settings.autoBass) gain += 8.5;
    if (settings.bassBlastMode) gain += 4.0;
    // The street filter trims the boom before the limit, so a sum far above
    // the limit still ends on it.
    if (settings.chucheroFilter) gain = std::clamp(gain - 2.5, -12.0, 18.0);
    return std::clamp(gain, -12.0, 18.0);
}

double effectiveMid(const EqualizerSettings& settings) {
    if (!settings.eqActive) return 0.0;
    double gain = settings.midGain;
    if (pedalEngaged(settings) && settings.zoomBassContour) gain -= 3.5;
    if (autoClarityOn(settings)) gain += 3.5;
    if (settings.vocalPunchMode) gain += 4.0;
    return std::clamp(gain, -12.0, 12.0);
}

double effectiveDriver(const EqualizerSettings& settings) {
    if (!settings.eqActive) return 0.0;
    double gain = settings.driverGain;
    if (settings.vocalPunchMode) gain += 5.0;
    if (settings.chucheroFilter) gain += 3.0;
    return std::clamp(gain, -12.0, 12.0);
}

double effectiveTreble(const EqualizerSettings& settings) {
    if (!settings.eqActive) return 0.0;
    double gain = settings.trebleGain;
    if (autoClarityOn(settings)) gain += 4.5;
    if (settings.tweeterAirMode) gain += 5.0;
    return std::clamp(gain, -12.0, 12.0);
}

} // namespace velmora
