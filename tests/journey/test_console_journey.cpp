#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <optional>

#include "controller/app_controller.h"
#include "engine_readback.h"
#include "journey_harness.h"
#include "sound/sound_settings_store.h"
#include "support/generated_media.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;

// Set in the program that the journey starts again on the same folders.
constexpr const char* kRestartedRun = "VELMORA_JOURNEY_RESTARTED";
// What the first run left, for the restarted one to find again.
constexpr const char* kExpectedChain = "VELMORA_JOURNEY_EXPECTED_CHAIN";
constexpr const char* kExpectedBassText = "VELMORA_JOURNEY_EXPECTED_BASS_TEXT";

// The shown items with this object name, in the order of the visual tree.
QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> found;
    if (!root || !root->isVisible()) return found;
    if (root->objectName() == name) found << root;
    for (QQuickItem* child : root->childItems()) found << itemsNamed(child, name);
    return found;
}

QString toneFile() { return QDir(qEnvironmentVariable("VELMORA_JOURNEY_HOME")).filePath(QStringLiteral("tono.mp3")); }

// Plays the generated tone from the library's point of view: a device file.
void playTone(AppController& controller) {
    const Track tone(TrackFields{.id = QStringLiteral("device_tono"),
                                 .title = QStringLiteral("Tono de prueba"),
                                 .source = TrackSource::Device,
                                 .localFilePath = toneFile()});
    QCoro::waitFor(controller.playTrack(tone, {tone}));
    ASSERT_TRUE(JourneyHarness::waitUntil([&] { return controller.isPlaying(); }));
}

// The value text above a standing fader.
QString faderValueText(JourneyHarness& app, const QString& fader) {
    QQuickItem* slider = app.control(fader);
    if (!slider || !slider->parentItem()) return {};
    for (QQuickItem* sibling : slider->parentItem()->childItems()) {
        if (sibling->y() < slider->y() && sibling->metaObject()->indexOfProperty("lineCount") >= 0)
            return sibling->property("text").toString();
    }
    return {};
}

// Opens the console page from the sidebar; its scrolling area, or null when
// it did not show.
QQuickItem* openConsolePage(JourneyHarness& app) {
    app.click(app.waitForControl(QStringLiteral("Consola Ecualizador")));
    QQuickItem* scroller = nullptr;
    app.waitUntil([&] {
        scroller = itemsNamed(app.window().contentItem(), QStringLiteral("consoleScroller")).value(0);
        return scroller != nullptr;
    });
    return scroller;
}

// "Discoteca / Club" over what a first start loads: bass pedal DI model 1
// with sub-depth 7, contour and sustain, the automatic console now off and
// the tweeter effect on.
const QString kClubChain = QStringLiteral(
    "equalizer=f=40:width_type=h:width=28:g=24.0,"
    "equalizer=f=80:width_type=h:width=50:g=18.0,"
    "equalizer=f=300:width_type=h:width=140:g=-8.75,"
    "equalizer=f=1000:width_type=h:width=500:g=-2.5,"
    "equalizer=f=3500:width_type=h:width=1400:g=3.0,"
    "equalizer=f=12000:width_type=h:width=5000:g=11.0");

// From a first start to a preset and a fader that the engine follows, in the
// wide and the narrow layout; then the same program again on the same folders.
TEST(ConsoleJourney, PresetAndFaderReachTheEngineAndOutliveARestart) {
    if (qEnvironmentVariableIsSet(kRestartedRun)) GTEST_SKIP() << "this is the restarted program";
    ASSERT_NO_FATAL_FAILURE(generateMedia(
        {"-f", "lavfi", "-i", "sine=frequency=220:duration=120", "-c:a", "libmp3lame", "-b:a", "128k", toneFile()}));
    JourneyHarness& app = JourneyHarness::start();
    AppController& controller = app.controller();
    ASSERT_TRUE(app.waitForStartUp());
    // libmpv opens once the first frame is shown.
    ASSERT_TRUE(app.waitUntil([&] { return engineFilterChain(controller) != QStringLiteral("<unreadable>"); }));
    ASSERT_NO_FATAL_FAILURE(playTone(controller));
    // Playing opens the video stage beside the page; the user sends it back
    // to its floating box to give the console the whole width.
    controller.setVideoMode(VideoDisplayMode::Preview);

    QQuickItem* scroller = openConsolePage(app);
    ASSERT_NE(scroller, nullptr);
    ASSERT_NE(app.waitForControl(QStringLiteral("Desactivar Ecualizador (Bypass)")), nullptr);
    app.screenshot(QStringLiteral("console_wide_top"));

    // A preset chip: the engine's chain and volume follow at once.
    ASSERT_TRUE(app.scrollUntilShown(QStringLiteral("Discoteca / Club"), scroller));
    app.click(app.control(QStringLiteral("Discoteca / Club")));
    EXPECT_TRUE(app.waitUntil([&] { return engineFilterChain(controller) == kClubChain; }, 5s))
        << engineFilterChain(controller).toStdString();
    // The user's 0.85 lifted by the preset's 1.3.
    EXPECT_NEAR(engineVolume(controller), 110.5, 1e-9);

    // The BAJOS fader, dragged down: the 80 Hz stage follows it, and the
    // preset becomes a custom setting.
    ASSERT_TRUE(app.scrollUntilShown(QStringLiteral("BAJOS"), scroller));
    QQuickItem* bass = app.control(QStringLiteral("BAJOS"));
    ASSERT_NE(bass, nullptr);
    const QString before = engineFilterChain(controller);
    app.drag(bass, {0.5, 0.2}, {0.5, 0.75});
    EXPECT_EQ(controller.eqPresetName(), QStringLiteral("Personalizado"));
    EXPECT_LT(controller.bassGain(), 0.0);
    ASSERT_TRUE(app.waitUntil(
        [&] {
            const std::optional<double> gain = stageGain(engineFilterChain(controller), 80);
            return gain && std::abs(*gain - std::clamp(controller.effectiveBass(), -15.0, 18.0)) < 1e-9;
        },
        5s))
        << engineFilterChain(controller).toStdString();
    EXPECT_NE(engineFilterChain(controller), before);
    EXPECT_LT(*stageGain(engineFilterChain(controller), 80), 18.0);
    const QString bassText = faderValueText(app, QStringLiteral("BAJOS"));
    // Whole decibels, halves away from zero; the minus comes with the number.
    EXPECT_EQ(bassText, QStringLiteral("%1dB").arg(std::lround(controller.bassGain())));
    app.screenshot(QStringLiteral("console_wide_faders"));

    // The narrow layout of a phone: the full player comes up over the page,
    // and its console chip opens the console in a bottom sheet. The sheet's
    // faders card is narrower than 560 pixels, so its channels lie as strips.
    app.resize(480, 800);
    QQuickItem* chip = nullptr;
    const auto chipShown = [&] {
        return (chip = app.control(QStringLiteral("Consola DSP (Personalizado)"))) != nullptr;
    };
    // Narrowing after a play request opens the full player by itself. The bar's
    // button is only a fallback, pressed once that opening is surely over: a
    // press while the sheet rises lands on the sheet, on whatever is there.
    if (!app.waitUntil(chipShown, 3s)) {
        app.click(app.control(QStringLiteral("Mostrar reproductor")));
        ASSERT_TRUE(app.waitUntil(chipShown));
    }
    app.click(chip);
    ASSERT_NE(app.waitForControl(QStringLiteral("Cerrar")), nullptr);
    QObject* sheet = app.item(QStringLiteral("consolePresenter"))->property("bottomSheet").value<QObject*>();
    ASSERT_TRUE(app.waitUntil([&] { return sheet->property("opened").toBool(); }));
    auto* sheetBody = sheet->property("contentItem").value<QQuickItem*>();
    QQuickItem* sheetScroller = itemsNamed(sheetBody, QStringLiteral("consoleScroller")).value(0);
    ASSERT_NE(sheetScroller, nullptr);
    const QString bassStrip = QStringLiteral("BAJOS / SUBWOOFER (35Hz - 160Hz)");
    ASSERT_TRUE(app.scrollUntilShown(bassStrip, sheetScroller));
    EXPECT_FALSE(itemsNamed(sheetBody, QStringLiteral("fadersCard")).value(0)->property("usesVerticalFaders").toBool());
    EXPECT_EQ(app.control(QStringLiteral("BAJOS"), sheetBody), nullptr) << "no standing fader in the sheet";
    // The strip shows the value the standing fader left, with one decimal.
    const QString lyingText = QString::number(controller.bassGain(), 'f', 1) + QStringLiteral(" dB");
    EXPECT_NE(app.text(lyingText, sheetBody), nullptr) << lyingText.toStdString();
    app.screenshot(QStringLiteral("console_narrow_sheet"));
    app.click(app.control(QStringLiteral("Cerrar"), sheetBody));
    EXPECT_TRUE(app.waitUntil([&] { return !sheet->property("visible").toBool(); }, 5s));

    // Everything is in the store before the program starts again.
    const QString chain = engineFilterChain(controller);
    ASSERT_TRUE(app.waitUntil([&] {
        const QSettings store(SoundSettingsStore::defaultFilePath(), QSettings::IniFormat);
        return store.value(QStringLiteral("velmora_eq_bass")).toDouble() == controller.bassGain() &&
               store.value(QStringLiteral("velmora_eq_preset")).toString() == controller.eqPresetName();
    }));
    app.window().hide();

    QProcess restarted;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kRestartedRun), QStringLiteral("1"));
    environment.insert(QString::fromLatin1(kExpectedChain), chain);
    environment.insert(QString::fromLatin1(kExpectedBassText), bassText);
    restarted.setProcessEnvironment(environment);
    restarted.setProcessChannelMode(QProcess::MergedChannels);
    restarted.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ConsoleJourney.TheRestartedProgramShowsAndPlaysTheSameSettings")});
    ASSERT_TRUE(restarted.waitForFinished(180'000));
    EXPECT_EQ(restarted.exitCode(), 0) << restarted.readAll().toStdString();
}

// The second half of the journey above, in a program of its own.
TEST(ConsoleJourney, TheRestartedProgramShowsAndPlaysTheSameSettings) {
    if (!qEnvironmentVariableIsSet(kRestartedRun)) GTEST_SKIP() << "runs as the restarted program of the journey above";
    JourneyHarness& app = JourneyHarness::start();
    AppController& controller = app.controller();
    ASSERT_TRUE(app.waitForStartUp());
    const QString expectedChain = qEnvironmentVariable(kExpectedChain);

    // Start-up hands the stored settings to the engine before anything plays,
    // and every load hands them again.
    EXPECT_TRUE(app.waitUntil([&] { return engineFilterChain(controller) == expectedChain; }, 5s))
        << engineFilterChain(controller).toStdString() << "\n"
        << expectedChain.toStdString();
    ASSERT_NO_FATAL_FAILURE(playTone(controller));
    EXPECT_EQ(engineFilterChain(controller), expectedChain);
    EXPECT_NEAR(engineVolume(controller), 85.0 * 1.3, 1e-9);
    controller.setVideoMode(VideoDisplayMode::Preview);

    QQuickItem* scroller = openConsolePage(app);
    ASSERT_NE(scroller, nullptr);
    ASSERT_TRUE(app.scrollUntilShown(QStringLiteral("BAJOS"), scroller));
    EXPECT_EQ(faderValueText(app, QStringLiteral("BAJOS")), qEnvironmentVariable(kExpectedBassText));
    EXPECT_EQ(faderValueText(app, QStringLiteral("PLANTA")), QStringLiteral("130%"));
    ASSERT_TRUE(app.scrollUntilShown(QStringLiteral("Discoteca / Club"), scroller));
    QQuickItem* chip = app.control(QStringLiteral("Discoteca / Club"));
    EXPECT_FALSE(chip->property("selected").toBool()) << "a custom setting lights no chip";
    app.screenshot(QStringLiteral("console_after_restart"));
}

} // namespace
} // namespace velmora::testing
