/*
 * Checks the path from equalizer settings to what the audio engine is given: the effective gain
 * per band, the text of the filter chain, the engine volume in percent, and the console presets
 * that rewrite the settings. Most cases start from one of two baselines, first-start or neutral
 * settings, change a few fields and compare the result. Numbers are compared exactly, as doubles
 * or as text, so the inputs are picked to give exact sums or to end on a limit. The preset tests
 * share one table of expected values, which also fixes the order of the names.
 */
#include "sound/console_presets.h"
#include "sound/effective_gains.h"
#include "sound/equalizer_settings.h"
#include "sound/filter_chain.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include "support/qt_printing.h"

#include <functional>
#include <limits>
#include <ostream>
#include <vector>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads must sit in the
// namespace of the Qt types. The macro opens that namespace when Qt was built with one and expands
// to nothing otherwise.
QT_BEGIN_NAMESPACE
// Readable failure messages for the Qt types compared below.
static void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}
// The type name comes first so that a mismatch between values with the same text, such as an int 1
// and a double 1, can still be told apart in the message.
static void PrintTo(const QVariant& value, std::ostream* out) {
    *out << value.typeName() << ' ' << value.toString().toStdString();
}
QT_END_NAMESPACE

namespace velmora {
namespace {

using Change = void (*)(EqualizerSettings&);

// What a first start with an empty preference store loads.
EqualizerSettings firstStartSettings() {
    // Starts from the construction values and replaces just the three fields whose first-start
    // value differs. The two Tambora gains stay out of the chain until tamboraPunch is switched
    // on.
    EqualizerSettings settings;
    settings.tamboraPaloGain = 6.5;
    settings.tamboraGolpeGain = 5.5;
    settings.eqPresetName = QStringLiteral("Chuchero / Voceteo Callejero");
    return settings;
}

// Every contribution off, so a single switch shows its own effect.
EqualizerSettings neutralSettings() {
    // autoBass and autoClarity keep their construction value, which is on. That is why the gain
    // table below gets 8.5, 3.5 and 4.5 by setting autoConsole alone. DI model 0 takes the whole
    // pedal section out, whatever its other fields hold.
    EqualizerSettings settings;
    settings.bassGain = 0;
    settings.midGain = 0;
    settings.driverGain = 0;
    settings.trebleGain = 0;
    settings.autoConsole = false;
    settings.zoomDiModel = 0;
    return settings;
}

// One parameter ("f", "g", ...) of every stage, in chain order.
QStringList stageParameter(const QString& chain, const QString& key) {
    // Cuts each stage at its first "=" to drop the filter name, so
    // "equalizer=f=40:width_type=h:width=28:g=24.0" becomes "f=40", "width_type=h", "width=28" and
    // "g=24.0". The prefix includes the "=", so asking for "width" does not pick up "width_type".
    // An empty chain splits into one empty stage, which matches nothing and gives an empty list.
    QStringList values;
    const QString prefix = key + QLatin1Char('=');
    for (const QString& stage : chain.split(QLatin1Char(','))) {
        const QStringList parts = stage.mid(stage.indexOf(QLatin1Char('=')) + 1).split(QLatin1Char(':'));
        for (const QString& part : parts) {
            if (part.startsWith(prefix)) values << part.mid(prefix.size());
        }
    }
    return values;
}

QStringList gainsOf(const QString& chain) { return stageParameter(chain, QStringLiteral("g")); }

// The stages from 80 Hz up, apart from 300 Hz, carry the four effective gains 18.0, 1.0, 2.5 and
// 8.0 checked in the first test. The stage at 300 Hz has a gain of its own, and the one at 40 Hz
// stands at its upper limit of 24.
const QString kWorkedExampleChain = QStringLiteral(
    "equalizer=f=40:width_type=h:width=28:g=24.0,"
    "equalizer=f=80:width_type=h:width=50:g=18.0,"
    "equalizer=f=300:width_type=h:width=140:g=-7.0,"
    "equalizer=f=1000:width_type=h:width=500:g=1.0,"
    "equalizer=f=3500:width_type=h:width=1400:g=2.5,"
    "equalizer=f=12000:width_type=h:width=5000:g=8.0");

TEST(SoundChain, FirstStartSettingsGiveTheWorkedExample) {
    const EqualizerSettings settings = firstStartSettings();
    EXPECT_EQ(effectiveBass(settings), 18.0);
    EXPECT_EQ(effectiveMid(settings), 1.0);
    EXPECT_EQ(effectiveDriver(settings), 2.5);
    EXPECT_EQ(effectiveTreble(settings), 8.0);
    // 0.85 × 100 × 1.25 = 106.25, so the preamp may lift the engine volume above 100.
    EXPECT_EQ(engineVolumePercent(0.85, false, settings.preampGain), 106.25);
    EXPECT_EQ(buildFilterChain(settings), kWorkedExampleChain);
}

TEST(SoundChain, FlatPresetKeepsThePedalSectionInForce) {
    const auto flat = applyConsolePreset(QStringLiteral("Plano / Estudio"), firstStartSettings());
    // Has to be an ASSERT, since the lines after it dereference the optional.
    ASSERT_TRUE(flat.has_value());
    // The preset zeroes the faders and turns the automatic console off, but leaves the pedal
    // fields alone. At 80 Hz the first-start sum of 23.95 loses the fader's 4 and the console's
    // 8.5, which leaves the pedal's 11.45. The cuts at 300 and 1000 Hz are the pedal contour.
    EXPECT_EQ(gainsOf(buildFilterChain(*flat)), QStringList({"24.0", "11.45", "-9.25", "-3.5", "0.0", "0.0"}));
    EXPECT_EQ(engineVolumePercent(0.85, false, flat->preampGain), 85.0);
}

TEST(SoundChain, EqualizerOffMeansNoFiltersAndFlatBands) {
    EqualizerSettings settings = firstStartSettings();
    settings.eqActive = false;
    // Switched on to show that the main switch removes the Tambora stages too, not just the fixed
    // ones.
    settings.tamboraPunch = true;
    EXPECT_EQ(buildFilterChain(settings), QString());
    EXPECT_EQ(effectiveBass(settings), 0.0);
    EXPECT_EQ(effectiveMid(settings), 0.0);
    EXPECT_EQ(effectiveDriver(settings), 0.0);
    EXPECT_EQ(effectiveTreble(settings), 0.0);
}

// The volume is limited to 0..1 before it is multiplied, and the product is limited to 150
// afterwards. Both limits are needed: with the last one alone, a volume of 1.7 at preamp 1.0 would
// give 150 instead of 100.
TEST(SoundVolume, EngineVolumeFollowsVolumeMuteAndPreamp) {
    struct Case {
        double volume;
        bool muted;
        double preamp;
        double expected;
    };
    const Case cases[] = {
        {0.85, false, 1.25, 106.25}, {0.85, true, 2.0, 0.0}, // mute wins over any preamp
        {1.0, false, 2.0, 150.0},                            // 200 is more than the engine takes
        {1.7, false, 1.0, 100.0},                            // the volume itself stops at full
        {-0.3, false, 1.5, 0.0},     {0.5, false, 1.0, 50.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engineVolumePercent(c.volume, c.muted, c.preamp), c.expected)
            << "volume " << c.volume << " muted " << c.muted << " preamp " << c.preamp;
    }
}

TEST(SoundGains, SwitchesAddTheirBoostsOnlyWhereTheyApply) {
    struct Case {
        const char* what;
        Change change;
        double bass, mid, driver, treble;
    };
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // Change. Expected values are in the order bass, mid, driver, treble.
    const Case cases[] = {
        {"nothing", [](EqualizerSettings&) {}, 0, 0, 0, 0},
        {"automatic console", [](EqualizerSettings& s) { s.autoConsole = true; }, 8.5, 3.5, 0, 4.5},
        {"automatic switches without the console", [](EqualizerSettings& s) { s.autoBass = s.autoClarity = true; }, 0,
         0, 0, 0},
        {"console without automatic switches",
         [](EqualizerSettings& s) {
             // The console switch adds nothing by itself; it only lets autoBass and autoClarity
             // count. The case before this one shows the reverse, with those two on and the
             // console off.
             s.autoConsole = true;
             s.autoBass = s.autoClarity = false;
         },
         0, 0, 0, 0},
        {"bass blast", [](EqualizerSettings& s) { s.bassBlastMode = true; }, 4, 0, 0, 0},
        {"vocal punch", [](EqualizerSettings& s) { s.vocalPunchMode = true; }, 0, 4, 5, 0},
        {"tweeter air", [](EqualizerSettings& s) { s.tweeterAirMode = true; }, 0, 0, 0, 5},
        {"chuchero", [](EqualizerSettings& s) { s.chucheroFilter = true; }, -2.5, 0, 3, 0},
        {"chuchero on a bass sum of 10",
         [](EqualizerSettings& s) {
             s.bassGain = 10;
             s.chucheroFilter = true;
         },
         7.5, 0, 3, 0},
        {"pedal switches without a DI model",
         [](EqualizerSettings& s) { s.zoomBassContour = s.zoomBassSustain = true; }, 0, 0, 0, 0},
        {"everything up from the top of the faders",
         [](EqualizerSettings& s) {
             // The sums pass every upper limit: bass 12 + 8.5 + 4 - 2.5 = 22 stops at 18, while
             // mid 19.5, driver 20 and treble 21.5 stop at 12. Bass thus has more room upwards
             // than the other bands.
             s.bassGain = s.midGain = s.driverGain = s.trebleGain = 12;
             s.autoConsole = s.bassBlastMode = s.vocalPunchMode = s.tweeterAirMode = true;
             s.chucheroFilter = true;
         },
         18, 12, 12, 12},
        {"cuts from the bottom of the faders",
         [](EqualizerSettings& s) {
             // Bass, mid and treble end at the lower limit of -12. The driver does not: chuchero
             // adds 3 to it, so it lands on -9.
             s.bassGain = s.midGain = s.driverGain = s.trebleGain = -12;
             s.chucheroFilter = true;
             s.zoomDiModel = 1;
             s.zoomSubDepth = -20;
             s.zoomBassContour = true;
         },
         -12, -12, -9, -12},
    };
    for (const Case& c : cases) {
        // Fresh settings for each case, so no switch carries over into the next one.
        EqualizerSettings settings = neutralSettings();
        c.change(settings);
        EXPECT_EQ(effectiveBass(settings), c.bass) << c.what;
        EXPECT_EQ(effectiveMid(settings), c.mid) << c.what;
        EXPECT_EQ(effectiveDriver(settings), c.driver) << c.what;
        EXPECT_EQ(effectiveTreble(settings), c.treble) << c.what;
    }
}

// Trimming first gives 23.95 - 2.5 = 21.45, which still stops at 18. Trimming after the limit
// would give 15.5, so this fixes the order of the two steps.
TEST(SoundGains, ChucheroTrimIsTakenBeforeTheBassLimit) {
    EqualizerSettings settings = firstStartSettings(); // bass sum 23.95
    settings.chucheroFilter = true;
    EXPECT_EQ(effectiveBass(settings), 18.0);
}

TEST(SoundChain, PedalSectionShapesTheLowStages) {
    // Sub-depth 2.5 keeps every sum exact: 2.5 × 0.85 = 2.125, 2.5 × 1.6 = 4.
    struct Case {
        int model;
        double subDepth;
        bool contour;
        bool sustain;
        QStringList lowGains; // 40, 80, 300 and 1000 Hz
    };
    // Model 1 at 80 Hz: 2.125 from sub-depth, 2 from sustain and 3.5 from the model make 7.625.
    // The 40 Hz stage builds on that: 7.625 + 4 + 4.5 = 16.125. Model 0 silences the section even
    // with both switches on, while -1 keeps it but adds no model boost, just like 5. In the last
    // row 40 Hz stops at its lower limit of -18, and 80 Hz stays within its own at -17 + 5.5 =
    // -11.5.
    const Case cases[] = {
        {0, 2.5, true, true, {"0.0", "0.0", "0.0", "0.0"}},
        {1, 2.5, true, true, {"16.125", "7.625", "-9.25", "-3.5"}},
        {2, 2.5, true, true, {"19.125", "9.125", "-9.25", "-3.5"}},
        {3, 2.5, true, true, {"17.125", "8.125", "-9.25", "-3.5"}},
        {4, 2.5, true, true, {"22.625", "10.625", "-9.25", "-3.5"}},
        {5, 2.5, true, true, {"8.125", "4.125", "-9.25", "-3.5"}},
        {5, 2.5, false, false, {"6.125", "2.125", "0.0", "0.0"}},
        {-1, 2.5, false, true, {"8.125", "4.125", "0.0", "0.0"}},
        {1, -20, true, true, {"-18.0", "-11.5", "-9.25", "-3.5"}},
    };
    for (const Case& c : cases) {
        EqualizerSettings settings = neutralSettings();
        settings.zoomDiModel = c.model;
        settings.zoomSubDepth = c.subDepth;
        settings.zoomBassContour = c.contour;
        settings.zoomBassSustain = c.sustain;
        EXPECT_EQ(gainsOf(buildFilterChain(settings)).mid(0, 4), c.lowGains)
            << "model " << c.model << " sub-depth " << c.subDepth << " contour " << c.contour << " sustain "
            << c.sustain;
    }
}

TEST(SoundChain, TamboraStagesFollowTheFixedOnes) {
    EqualizerSettings settings = firstStartSettings();
    settings.tamboraPunch = true;
    settings.tamboraGolpeGain = 38;
    // Tambora gains are written to the nearest tenth, so 6.34 appears as 6.3. The fixed stages
    // keep their full precision, as 11.45 shows above.
    settings.tamboraPaloGain = 6.34;

    EXPECT_EQ(buildFilterChain(settings),
              kWorkedExampleChain + QStringLiteral(",equalizer=f=190:width_type=h:width=90:g=38.0"
                                                   ",equalizer=f=420:width_type=h:width=140:g=-5.5"
                                                   ",equalizer=f=3800:width_type=h:width=1100:g=6.3"
                                                   ",equalizer=f=6500:width_type=h:width=2000:g=4.0"));

    // Each of these switches drops one stage, 420 Hz for tamboraAntiMud and 6500 Hz for
    // tamboraSnap, and the order of the rest must not change.
    settings.tamboraAntiMud = false;
    settings.tamboraSnap = false;
    const QString chain = buildFilterChain(settings);
    EXPECT_EQ(stageParameter(chain, QStringLiteral("f")),
              QStringList({"40", "80", "300", "1000", "3500", "12000", "190", "3800"}));
    EXPECT_EQ(gainsOf(chain).mid(6), QStringList({"38.0", "6.3"}));
}

// The fields are set directly here, past any limit in a setter, so the chain itself has to hold
// both gains within 0..70. Skipping six entries leaves just the Tambora stages.
TEST(SoundChain, TamboraGainsStayWithinTheirRange) {
    EqualizerSettings settings = firstStartSettings();
    settings.tamboraPunch = true;
    settings.tamboraAntiMud = false;
    settings.tamboraSnap = false;
    settings.tamboraGolpeGain = 80;
    settings.tamboraPaloGain = -4;
    EXPECT_EQ(gainsOf(buildFilterChain(settings)).mid(6), QStringList({"70.0", "0.0"}));
}

TEST(SoundNumberText, GainsUseTheShortestTextThatReadsBack) {
    struct Case {
        double value;
        const char* expected;
    };
    // Whole numbers keep a ".0" and negative zero loses its sign. Plain digits run from 1e-6 up to
    // below 1e21; outside that range an exponent is used, without padding zeros. 0.1 + 0.2 needs
    // all 17 digits to read back as the same double.
    const Case cases[] = {
        {4, "4.0"},           {-7, "-7.0"},           {24, "24.0"},
        {0.0, "0.0"},         {-0.0, "0.0"},          {2.55, "2.55"},
        {11.45, "11.45"},     {-9.25, "-9.25"},       {0.1 + 0.2, "0.30000000000000004"},
        {123.456, "123.456"}, {0.000123, "0.000123"}, {1e-6, "0.000001"},
        {1e-7, "1e-7"},       {-1.5e-7, "-1.5e-7"},   {1e20, "100000000000000000000.0"},
        {1e21, "1e+21"},      {1.25e22, "1.25e+22"},  {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatGain(c.value), QString::fromLatin1(c.expected)) << c.expected;
}

TEST(SoundNumberText, TamboraGainsRoundToTheNearestTenth) {
    struct Case {
        double value;
        const char* expected;
    };
    // Rounding must look at the exact value of the double. Multiplying 6.35 by 10 first would
    // itself round to 63.5 and then give 6.4. Halves go away from zero on both sides, and a result
    // that rounds to zero carries no minus sign.
    const Case cases[] = {
        {38, "38.0"},    {0, "0.0"},      {70, "70.0"},
        {6.34, "6.3"},   {6.36, "6.4"},   {6.35, "6.3"}, // the double is a little below 6.35
        {6.25, "6.3"},                                   // an exact half rounds up, not to even
        {6.75, "6.8"},   {-6.25, "-6.3"}, {0.05, "0.1"},
        {69.96, "70.0"}, {-0.0, "0.0"},   {-0.04, "0.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatTenths(c.value), QString::fromLatin1(c.expected)) << c.value;
}

// Every settings field by name, so a preset check cannot skip one.
#define SOUND_FIELD(name)                                                  \
    {                                                                      \
#name, [](const EqualizerSettings& s) { return QVariant(s.name); } \
    }
// The macro turns the member name into the lookup key, so the keys in the preset table must be
// spelled exactly like the members. The comparison walks this list: a field missing here, or a
// misspelled key in the table, goes unnoticed.
const std::vector<std::pair<QString, std::function<QVariant(const EqualizerSettings&)>>> kFields{
    SOUND_FIELD(eqActive),         SOUND_FIELD(preampGain),       SOUND_FIELD(bassGain),
    SOUND_FIELD(midGain),          SOUND_FIELD(driverGain),       SOUND_FIELD(trebleGain),
    SOUND_FIELD(autoConsole),      SOUND_FIELD(autoGainEnhancer), SOUND_FIELD(autoBass),
    SOUND_FIELD(autoClarity),      SOUND_FIELD(chucheroFilter),   SOUND_FIELD(bassBlastMode),
    SOUND_FIELD(vocalPunchMode),   SOUND_FIELD(tweeterAirMode),   SOUND_FIELD(zoomDiModel),
    SOUND_FIELD(zoomSubDepth),     SOUND_FIELD(zoomDrive),        SOUND_FIELD(zoomBassContour),
    SOUND_FIELD(zoomBassSustain),  SOUND_FIELD(tamboraPunch),     SOUND_FIELD(tamboraPaloGain),
    SOUND_FIELD(tamboraGolpeGain), SOUND_FIELD(tamboraAntiMud),   SOUND_FIELD(tamboraSnap),
    SOUND_FIELD(eqPresetName),
};
#undef SOUND_FIELD

// Values no preset uses, with every switch in one position.
EqualizerSettings unusualSettings(bool switches) {
    // A preset that writes a field it should leave alone shows up because these values differ from
    // its own. A bool has just two values, so one position could hide such a write; callers
    // therefore run both.
    EqualizerSettings s;
    s.eqActive = s.autoConsole = s.autoGainEnhancer = s.autoBass = s.autoClarity = switches;
    s.chucheroFilter = s.bassBlastMode = s.vocalPunchMode = s.tweeterAirMode = switches;
    s.zoomBassContour = s.zoomBassSustain = switches;
    s.tamboraPunch = s.tamboraAntiMud = s.tamboraSnap = switches;
    s.preampGain = 1.9;
    s.bassGain = -11;
    s.midGain = -10;
    s.driverGain = -9;
    s.trebleGain = -8;
    s.zoomDiModel = 3;
    s.zoomSubDepth = 1;
    s.zoomDrive = 2;
    s.tamboraPaloGain = 61;
    s.tamboraGolpeGain = 62;
    s.eqPresetName = QStringLiteral("Personalizado");
    return s;
}

struct PresetCase {
    QString name;
    QVariantMap sets; // every other field keeps its value
};

QVariantMap faders(double bass, double mid, double driver, double treble, double preamp) {
    // autoConsole belongs here because setting the faders by preset turns the automatic console
    // off, except in the one preset that turns it back on.
    return {{"bassGain", bass},     {"midGain", mid},       {"driverGain", driver},
            {"trebleGain", treble}, {"preampGain", preamp}, {"autoConsole", false}};
}

QVariantMap effects(bool chuchero, bool bassBlast, bool vocalPunch, bool tweeterAir) {
    return {{"chucheroFilter", chuchero},
            {"bassBlastMode", bassBlast},
            {"vocalPunchMode", vocalPunch},
            {"tweeterAirMode", tweeterAir}};
}

QVariantMap pedal(double subDepth, double drive) {
    return {{"zoomDiModel", 1},
            {"zoomSubDepth", subDepth},
            {"zoomDrive", drive},
            {"zoomBassContour", true},
            {"zoomBassSustain", true}};
}

QVariantMap merged(std::initializer_list<QVariantMap> parts) {
    QVariantMap all;
    // A later part replaces keys of an earlier one. "Auto-Ajuste Inteligente" depends on this:
    // faders() puts autoConsole at false and the map after it sets it to true.
    for (const QVariantMap& part : parts) all.insert(part);
    return all;
}

const std::vector<PresetCase>& presetCases() {
    // The order of the entries counts, since the name test compares it with consolePresetNames().
    // A preset lists just the fields it sets: "Plano / Estudio", for one, has no pedal or Tambora
    // keys, so those must survive it.
    static const std::vector<PresetCase> cases{
        {"Tambora Dominicana Live", merged({faders(4.0, 3.0, 4.5, 4.0, 1.35),
                                            effects(false, false, true, true),
                                            pedal(6.0, 4.0),
                                            {{"tamboraPunch", true},
                                             {"tamboraPaloGain", 45.0},
                                             {"tamboraGolpeGain", 38.0},
                                             {"tamboraAntiMud", true},
                                             {"tamboraSnap", true}}})},
        {"Zoom B2 FOUR • Sub-Depth DI",
         merged({faders(8.0, 0.0, 2.5, 3.5, 1.35), effects(false, true, false, false), pedal(9.0, 6.0)})},
        {"Chuchero / Voceteo Callejero", merged({faders(3.0, 6.5, 7.5, 6.0, 1.45), effects(true, false, true, true)})},
        {"Pegaera Sub-Bass", merged({faders(11.0, 0.5, 1.5, 2.5, 1.4), effects(false, true, false, false)})},
        {"Open Show (Car Audio Fest)", merged({faders(6.0, 6.5, 8.0, 7.5, 1.65), effects(false, true, true, true)})},
        {"Discoteca / Club", merged({faders(7.0, 1.0, 3.0, 6.0, 1.3), effects(false, false, false, true)})},
        {"Auto-Ajuste Inteligente",
         merged({faders(4.0, 1.5, 3.0, 3.5, 1.25),
                 {{"autoConsole", true}, {"autoGainEnhancer", true}, {"autoBass", true}, {"autoClarity", true}}})},
        {"Plano / Estudio", merged({faders(0.0, 0.0, 0.0, 0.0, 1.0), effects(false, false, false, false)})},
    };
    return cases;
}

TEST(SoundPresets, NamesAreListedInConsoleOrder) {
    QStringList expected;
    for (const PresetCase& c : presetCases()) expected << c.name;
    EXPECT_EQ(consolePresetNames(), expected);
}

TEST(SoundPresets, EachPresetSetsOnlyItsOwnFields) {
    for (const PresetCase& c : presetCases()) {
        for (const bool switches : {false, true}) {
            const EqualizerSettings before = unusualSettings(switches);
            const auto after = applyConsolePreset(c.name, before);
            ASSERT_TRUE(after.has_value()) << c.name.toStdString();
            QVariantMap expected = c.sets;
            expected.insert(QStringLiteral("eqPresetName"), c.name);
            for (const auto& [field, read] : kFields) {
                // A field the preset does not list falls back to its value before the call, so one
                // comparison covers both what must change and what must stay.
                const QVariant wanted = expected.value(field, read(before));
                EXPECT_EQ(read(*after), wanted)
                    << c.name.toStdString() << ": " << field.toStdString() << " (switches " << switches << ')';
            }
        }
    }
}

TEST(SoundPresets, OnlyExactNamesArePresets) {
    // Near misses in case, spacing, a trailing blank and the bullet character must give no
    // settings at all rather than the input unchanged. "Personalizado" is the name given after a
    // fader is moved by hand, and it is not a preset either.
    const QStringList names = {
        "",
        "Personalizado",
        "plano / estudio",
        "Plano/Estudio",
        "Plano / Estudio ",
        "Zoom B2 FOUR * Sub-Depth DI",
        "Zoom B2 FOUR Sub-Depth DI",
    };
    for (const QString& name : names)
        EXPECT_FALSE(applyConsolePreset(name, firstStartSettings()).has_value()) << name.toStdString();
}

} // namespace
} // namespace velmora
