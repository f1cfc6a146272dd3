/*
 * Holds the console's built-in presets in one constexpr table and lays a chosen one over the
 * current settings. Both public functions read that table: one lists its names in table order, the
 * other finds a row by name and passes it to applied(), which returns a changed copy. The faders
 * and the automatic switch are written by every preset, the optional groups only where a row fills
 * them.
 */
#include "sound/console_presets.h"

#include <algorithm>
#include <array>

namespace velmora {
namespace {

// Table rows fill these members by position and all are doubles, so reordering them would swap
// values without a compile error. The preamp is a multiplier, with 1.0 as neutral, not a gain in
// dB.
struct Faders {
    double bass;
    double mid;
    double driver;
    double treble;
    double preamp;
};

struct AutoSwitches {
    bool gainEnhancer;
    bool bass;
    bool clarity;
};

struct Effects {
    bool chuchero;
    bool bassBlast;
    bool vocalPunch;
    bool tweeterAir;
};

struct PedalSection {
    int diModel;
    double subDepth;
    double drive;
    bool contour;
    bool sustain;
};

struct TamboraSection {
    bool punch;
    double paloGain;
    double golpeGain;
    bool antiMud;
    bool snap;
};

// A group left empty is not touched by the preset.
struct ConsolePreset {
    // Serves both as the lookup key and as the text put in eqPresetName, so after a rename the old
    // name matches nothing.
    const char16_t* name;
    Faders faders;
    bool autoConsole;
    std::optional<AutoSwitches> autoSwitches;
    std::optional<Effects> effects;
    std::optional<PedalSection> pedal;
    std::optional<TamboraSection> tambora;
};

// One preset per line group, as the console lists them.
// clang-format off
constexpr std::array<ConsolePreset, 8> kPresets{{
    {u"Tambora Dominicana Live", {4.0, 3.0, 4.5, 4.0, 1.35}, false, {},
     Effects{false, false, true, true}, PedalSection{1, 6.0, 4.0, true, true},
     TamboraSection{true, 45.0, 38.0, true, true}},
    {u"Zoom B2 FOUR • Sub-Depth DI", {8.0, 0.0, 2.5, 3.5, 1.35}, false, {},
     Effects{false, true, false, false}, PedalSection{1, 9.0, 6.0, true, true}, {}},
    {u"Chuchero / Voceteo Callejero", {3.0, 6.5, 7.5, 6.0, 1.45}, false, {},
     Effects{true, false, true, true}, {}, {}},
    {u"Pegaera Sub-Bass", {11.0, 0.5, 1.5, 2.5, 1.4}, false, {},
     Effects{false, true, false, false}, {}, {}},
    {u"Open Show (Car Audio Fest)", {6.0, 6.5, 8.0, 7.5, 1.65}, false, {},
     Effects{false, true, true, true}, {}, {}},
    {u"Discoteca / Club", {7.0, 1.0, 3.0, 6.0, 1.3}, false, {},
     Effects{false, false, false, true}, {}, {}},
    {u"Auto-Ajuste Inteligente", {4.0, 1.5, 3.0, 3.5, 1.25}, true,
     AutoSwitches{true, true, true}, {}, {}, {}},
    {u"Plano / Estudio", {0.0, 0.0, 0.0, 0.0, 1.0}, false, {},
     Effects{false, false, false, false}, {}, {}},
}};
// clang-format on

EqualizerSettings applied(const ConsolePreset& preset, EqualizerSettings settings) {
    settings.eqPresetName = QString::fromUtf16(preset.name);
    settings.bassGain = preset.faders.bass;
    settings.midGain = preset.faders.mid;
    settings.driverGain = preset.faders.driver;
    settings.trebleGain = preset.faders.treble;
    settings.preampGain = preset.faders.preamp;
    // Seven of the eight presets turn this off. The bass and clarity switches then keep their
    // values but add nothing to the effective gains until it is on again.
    settings.autoConsole = preset.autoConsole;
    if (const auto& autoSwitches = preset.autoSwitches) {
        settings.autoGainEnhancer = autoSwitches->gainEnhancer;
        settings.autoBass = autoSwitches->bass;
        settings.autoClarity = autoSwitches->clarity;
    }
    // Choosing Auto-Ajuste Inteligente after Pegaera Sub-Bass skips this block, so bassBlastMode
    // stays true; Plano / Estudio fills the group with false and clears it.
    if (const auto& effects = preset.effects) {
        settings.chucheroFilter = effects->chuchero;
        settings.bassBlastMode = effects->bassBlast;
        settings.vocalPunchMode = effects->vocalPunch;
        settings.tweeterAirMode = effects->tweeterAir;
    }
    if (const auto& pedal = preset.pedal) {
        settings.zoomDiModel = pedal->diModel;
        settings.zoomSubDepth = pedal->subDepth;
        settings.zoomDrive = pedal->drive;
        settings.zoomBassContour = pedal->contour;
        settings.zoomBassSustain = pedal->sustain;
    }
    if (const auto& tambora = preset.tambora) {
        settings.tamboraPunch = tambora->punch;
        settings.tamboraPaloGain = tambora->paloGain;
        settings.tamboraGolpeGain = tambora->golpeGain;
        settings.tamboraAntiMud = tambora->antiMud;
        settings.tamboraSnap = tambora->snap;
    }
    return settings;
}

} // namespace

const QStringList& consolePresetNames() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const QStringList names = [] {
        QStringList list;
        for (const ConsolePreset& preset : kPresets) list << QString::fromUtf16(preset.name);
        return list;
    }();
    return names;
}

std::optional<EqualizerSettings> applyConsolePreset(const QString& name, const EqualizerSettings& current) {
    // The match is exact and case-sensitive; an empty name finds nothing because no row has one.
    const auto found = std::find_if(kPresets.begin(), kPresets.end(),
                                    [&](const ConsolePreset& preset) { return name == QStringView(preset.name); });
    if (found == kPresets.end()) return std::nullopt;
    return applied(*found, current);
}

} // namespace velmora
