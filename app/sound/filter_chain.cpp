/*
 * Turns equalizer settings into the engine's filter text, and volume and preamp into its
 * percentage. buildFilterChain takes four band gains from the effective-gain functions, derives
 * the sub-bass and low-mid gains itself, then writes each as one stage. Band gains go through
 * formatGain and the two adjustable Tambora gains through formatTenths, so the two kinds of number
 * are laid out differently. Nothing here keeps state between calls.
 */
#include "sound/filter_chain.h"

#include "sound/effective_gains.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace velmora {
namespace {

// The sub-bass stage gets a stronger voicing per DI model than the bass band.
double diModelSubBassBonus(int model) {
    switch (model) {
        case 1:
            return 4.5;
        case 2:
            return 6.0;
        case 3:
            return 5.0;
        case 4:
            return 8.0;
        default:
            return 0.0;
    }
}

QString stage(int frequency, int width, const QString& gain) {
    return QStringLiteral("equalizer=f=%1:width_type=h:width=%2:g=%3").arg(frequency).arg(width).arg(gain);
}

QString zeros(int count) { return QString(count, QLatin1Char('0')); }

} // namespace

double engineVolumePercent(double volume, bool isMuted, double preampGain) {
    const double level = isMuted ? 0.0 : std::clamp(volume, 0.0, 1.0);
    // Full volume with preamp 1.65 gives 165 and is held at 150; volume 0.8 with preamp 1.35 gives
    // 108.
    return std::clamp((100 * level) * preampGain, 0.0, 150.0);
}

QString buildFilterChain(const EqualizerSettings& settings) {
    // Returning early matters: the band gains would be 0.0 here, but the pedal terms below do not
    // check eqActive and would still be added.
    if (!settings.eqActive) return {};

    const double bass = effectiveBass(settings);
    const double mid = effectiveMid(settings);
    const bool pedalEngaged = settings.zoomDiModel != 0;

    // Starts from a bass gain that already contains the pedal, so the pedal counts twice. With
    // flat faders, model 1, depth 7, sustain on and no automatic or effect boost, bass is 11.45
    // and this becomes 11.45 + 11.2 + 4.5 = 27.15, limited to 24 below.
    double subBass = bass;
    if (pedalEngaged) {
        subBass += settings.zoomSubDepth * 1.6;
        subBass += diModelSubBassBonus(settings.zoomDiModel);
    }
    // effectiveMid has already taken 3.5 off for the contour; with a flat mid fader and no boosts
    // the 300 Hz stage gets 0.5 * -3.5 - 7.5 = -9.25.
    const double contourCut = pedalEngaged && settings.zoomBassContour ? -7.5 : 0.0;

    QStringList stages{
        stage(40, 28, formatGain(std::clamp(subBass, -18.0, 24.0))),
        stage(80, 50, formatGain(std::clamp(bass, -15.0, 18.0))),
        stage(300, 140, formatGain(std::clamp(0.5 * mid + contourCut, -18.0, 15.0))),
        stage(1000, 500, formatGain(std::clamp(mid, -15.0, 15.0))),
        stage(3500, 1400, formatGain(std::clamp(effectiveDriver(settings), -15.0, 15.0))),
        stage(12000, 5000, formatGain(std::clamp(effectiveTreble(settings), -15.0, 15.0))),
    };

    if (settings.tamboraPunch) {
        stages << stage(190, 90, formatTenths(std::clamp(settings.tamboraGolpeGain, 0.0, 70.0)));
        if (settings.tamboraAntiMud) stages << stage(420, 140, QStringLiteral("-5.5"));
        stages << stage(3800, 1100, formatTenths(std::clamp(settings.tamboraPaloGain, 0.0, 70.0)));
        if (settings.tamboraSnap) stages << stage(6500, 2000, QStringLiteral("4.0"));
    }
    return stages.join(QLatin1Char(','));
}

QString formatGain(double gain) {
    // Negative zero is written as plain zero.
    if (gain == 0.0) gain = 0.0;
    // Scientific form gives the shortest round-trip digits and the decimal
    // exponent separately ("-1.145e+01"); the layout is ours.
    std::array<char, 32> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), gain, std::chars_format::scientific);
    const std::string_view text(buffer.data(), written.ptr);
    // Infinity and NaN have no exponent mark to split at.
    if (!std::isfinite(gain)) return QString::fromLatin1(text.data(), qsizetype(text.size()));

    const bool negative = text.front() == '-';
    const auto exponentMark = text.find('e');
    std::string_view mantissa = text.substr(0, exponentMark);
    if (negative) mantissa.remove_prefix(1);
    std::string_view exponentText = text.substr(exponentMark + 1);
    // std::from_chars does not accept a leading plus sign.
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    QString digits = QString::fromLatin1(mantissa.data(), qsizetype(mantissa.size()));
    digits.remove(QLatin1Char('.'));
    const auto digitCount = int(digits.size());

    QString result = negative ? QStringLiteral("-") : QString();
    if (exponent < -6 || exponent >= 21) {
        result += digits.front();
        if (digitCount > 1) result += QLatin1Char('.') + digits.mid(1);
        result += (exponent < 0 ? QStringLiteral("e-") : QStringLiteral("e+")) + QString::number(std::abs(exponent));
        return result;
    }
    const int integerDigits = exponent + 1;
    // 0.05 has the digit 5 and exponent -2, so one zero goes between the point and the digit.
    if (integerDigits <= 0) return result + QStringLiteral("0.") + zeros(-integerDigits) + digits;
    // 40 has the digit 4 and exponent 1, so one zero is padded before the closing ".0", giving
    // "40.0".
    if (integerDigits >= digitCount) return result + digits + zeros(integerDigits - digitCount) + QStringLiteral(".0");
    return result + digits.left(integerDigits) + QLatin1Char('.') + digits.mid(integerDigits);
}

QString formatTenths(double gain) {
    // A double holds an exact half-tenth only as x.25 or x.75 (four times it
    // is an odd integer). std::to_chars would round those to even; one step
    // away from zero makes them round the way people write them.
    const double quarters = gain * 4;
    // 5.25 makes 21 quarters, an odd count, and ends as 5.3; 5.5 makes 22 and is left alone.
    if (quarters == std::trunc(quarters) && std::fmod(quarters, 2.0) != 0.0)
        gain = std::nextafter(gain, std::copysign(std::numeric_limits<double>::infinity(), gain));

    // In fixed notation the largest double needs 309 integer digits, plus sign, point and one
    // decimal.
    std::array<char, 400> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), gain, std::chars_format::fixed, 1);
    QString text = QString::fromLatin1(buffer.data(), written.ptr - buffer.data());
    // What rounds to zero is written without a sign.
    if (text == QLatin1String("-0.0")) text.remove(0, 1);
    return text;
}

} // namespace velmora
