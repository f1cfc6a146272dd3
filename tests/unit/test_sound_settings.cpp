#include <QRegularExpression>
#include <QSettings>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "sound/filter_chain.h"
#include "core/ini_text.h"
#include "support/controller_fixture.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// Each test starts from its own empty preference folder.
class SoundSettings : public ::testing::Test {
protected:
    void SetUp() override { qputenv("XDG_CONFIG_HOME", config.path().toUtf8()); }

    std::unique_ptr<AppController> start() {
        auto fake = std::make_unique<FakeMediaPlayer>();
        player = fake.get();
        auto controller = std::make_unique<AppController>(std::move(fake));
        spinUntil([&] { return ControllerTestAccess::startupFinished(*controller); });
        player->commands.clear();
        return controller;
    }

    QSettings store() const { return QSettings(SoundSettingsStore::defaultFilePath(), QSettings::IniFormat); }

    QString lastFilterChain() const {
        for (auto it = player->commands.crbegin(); it != player->commands.crend(); ++it) {
            if (it->startsWith(QLatin1String("af "))) return it->mid(3);
        }
        return {};
    }

    QTemporaryDir config;
    QPointer<FakeMediaPlayer> player;
};

TEST_F(SoundSettings, FirstStartLoadsTheDefaultsForMissingKeys) {
    auto controller = start();
    EXPECT_DOUBLE_EQ(controller->tamboraPaloGain(), 6.5);
    EXPECT_DOUBLE_EQ(controller->tamboraGolpeGain(), 5.5);
    EXPECT_EQ(controller->eqPresetName(), QStringLiteral("Chuchero / Voceteo Callejero"));
    EXPECT_DOUBLE_EQ(controller->bassGain(), 4.0);
    EXPECT_DOUBLE_EQ(controller->preampGain(), 1.25);
    EXPECT_EQ(controller->zoomDiModel(), 1);
    EXPECT_FALSE(controller->tamboraPunch());
}

TEST_F(SoundSettings, WrongTypeEndsLoadingAtThatKey) {
    {
        QSettings s = store();
        s.setValue("velmora_eq_bass", 9.5);
        s.setValue("velmora_eq_preamp", 1.75);
        s.setValue("velmora_eq_auto", "maybe"); // not a bool
        s.setValue("velmora_eq_chuchero", true);
        s.setValue("velmora_tambora_palo", 12.0);
    }
    auto controller = start();
    EXPECT_DOUBLE_EQ(controller->bassGain(), 9.5);
    EXPECT_DOUBLE_EQ(controller->preampGain(), 1.75);
    EXPECT_TRUE(controller->autoConsole()) << "construction value";
    EXPECT_FALSE(controller->chucheroFilter()) << "read no further";
    EXPECT_DOUBLE_EQ(controller->tamboraPaloGain(), 35.0) << "construction value, not the stored one";
    EXPECT_EQ(controller->eqPresetName(), QStringLiteral("Auto-Ajuste Inteligente"));
}

// What the engine was last told, for checking that no number in it is broken.
QStringList engineNumbers(const QStringList& commands) {
    QStringList sent;
    for (const QString& command : commands) {
        if (command.startsWith(QLatin1String("volume ")) || command.startsWith(QLatin1String("af "))) sent << command;
    }
    return sent;
}

TEST_F(SoundSettings, NumbersThatAreNotFiniteNeverReachTheStoreOrTheEngine) {
    auto controller = start();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    using Setter = QCoro::Task<> (AppController::*)(double);
    struct Case {
        const char* key;
        Setter set;
        double (AppController::*read)() const;
    };
    const Case cases[] = {
        {"velmora_eq_bass", &AppController::setBassGain, &AppController::bassGain},
        {"velmora_eq_mid", &AppController::setMidGain, &AppController::midGain},
        {"velmora_eq_driver", &AppController::setDriverGain, &AppController::driverGain},
        {"velmora_eq_treble", &AppController::setTrebleGain, &AppController::trebleGain},
        {"velmora_eq_preamp", &AppController::setPreampGain, &AppController::preampGain},
        {"velmora_tambora_golpe", &AppController::setTamboraGolpeGain, &AppController::tamboraGolpeGain},
        {"velmora_tambora_palo", &AppController::setTamboraPaloGain, &AppController::tamboraPaloGain},
        {"velmora_zoom_sub_depth", &AppController::setZoomSubDepth, &AppController::zoomSubDepth},
        {"velmora_zoom_drive", &AppController::setZoomDrive, &AppController::zoomDrive},
    };
    QCoro::waitFor(controller->toggleTamboraPunch()); // so the Tambora gains are in the chain
    for (const Case& c : cases) {
        for (const double broken : {nan, inf, -inf}) {
            SCOPED_TRACE(std::string(c.key) + " " + std::to_string(broken));
            const double before = ((*controller).*c.read)();
            const QString presetBefore = controller->eqPresetName();
            QCoro::waitFor(((*controller).*c.set)(broken));
            EXPECT_DOUBLE_EQ(((*controller).*c.read)(), before);
            EXPECT_EQ(controller->eqPresetName(), presetBefore);
            EXPECT_DOUBLE_EQ(store().value(c.key).toDouble(), before);
        }
    }
    const QStringList sent = engineNumbers(player->commands);
    ASSERT_FALSE(sent.isEmpty());
    for (const QString& command : sent) {
        EXPECT_FALSE(command.contains("nan") || command.contains("inf")) << command.toStdString();
    }
}

TEST_F(SoundSettings, AStoredNumberThatIsNotFiniteReadsAsTheDefault) {
    {
        QSettings s = store();
        s.setValue("velmora_eq_bass", "nan");
        s.setValue("velmora_eq_preamp", "inf");
        s.setValue("velmora_tambora_palo", "-inf");
        s.setValue("velmora_tambora_active", true);
        s.setValue("velmora_tambora_golpe", 12.5); // read after the broken ones
    }
    auto controller = start();
    EXPECT_DOUBLE_EQ(controller->bassGain(), 4.0);
    EXPECT_DOUBLE_EQ(controller->preampGain(), 1.25);
    EXPECT_DOUBLE_EQ(controller->tamboraPaloGain(), 6.5);
    EXPECT_DOUBLE_EQ(controller->tamboraGolpeGain(), 12.5);
    QCoro::waitFor(controller->toggleEqActive());
    QCoro::waitFor(controller->toggleEqActive());
    const QStringList sent = engineNumbers(player->commands);
    ASSERT_FALSE(sent.isEmpty());
    for (const QString& command : sent) {
        EXPECT_FALSE(command.contains("nan") || command.contains("inf")) << command.toStdString();
    }
    EXPECT_DOUBLE_EQ(store().value("velmora_eq_bass").toDouble(), 4.0);
}

TEST_F(SoundSettings, ASecondRunReadsBackWhatTheFirstSaved) {
    {
        auto first = start();
        QCoro::waitFor(first->setBassGain(-3.5));
        QCoro::waitFor(first->toggleTamboraPunch());
        QCoro::waitFor(first->setTamboraPaloGain(44.4));
        QCoro::waitFor(first->setZoomDiModel(3));
        first->setEqPreset("Mi mezcla");
        spinFor(std::chrono::milliseconds(5));
        first->dispose();
    }
    auto second = start();
    EXPECT_DOUBLE_EQ(second->bassGain(), -3.5);
    EXPECT_TRUE(second->tamboraPunch());
    EXPECT_DOUBLE_EQ(second->tamboraPaloGain(), 44.4);
    EXPECT_EQ(second->zoomDiModel(), 3);
    EXPECT_EQ(second->eqPresetName(), QStringLiteral("Mi mezcla"));
    EXPECT_EQ(store().value("velmora_eq_preset").toString(), QStringLiteral("Mi mezcla"));
}

TEST_F(SoundSettings, SettersClampAndNameThePresetByWhatChanged) {
    auto controller = start();
    struct Case {
        const char* name;
        std::function<QCoro::Task<>(AppController&)> change;
        std::function<double(const AppController&)> read;
        double expected;
        QString presetAfter; // empty: unchanged
    };
    const QString custom = QStringLiteral("Personalizado");
    const QList<Case> cases{
        {"bass 20", [](AppController& c) { return c.setBassGain(20); },
         [](const AppController& c) { return c.bassGain(); }, 12.0, custom},
        {"treble -30", [](AppController& c) { return c.setTrebleGain(-30); },
         [](const AppController& c) { return c.trebleGain(); }, -12.0, custom},
        {"preamp 0.5", [](AppController& c) { return c.setPreampGain(0.5); },
         [](const AppController& c) { return c.preampGain(); }, 1.0, custom},
        {"palo 80",
         [](AppController& c) { return c.setTamboraPaloGain(80); },
         [](const AppController& c) { return c.tamboraPaloGain(); },
         70.0,
         {}},
        {"golpe -4",
         [](AppController& c) { return c.setTamboraGolpeGain(-4); },
         [](const AppController& c) { return c.tamboraGolpeGain(); },
         0.0,
         {}},
        {"sub-depth 25",
         [](AppController& c) { return c.setZoomSubDepth(25); },
         [](const AppController& c) { return c.zoomSubDepth(); },
         25.0,
         {}},
        {"snap",
         [](AppController& c) { return c.toggleTamboraSnap(); },
         [](const AppController& c) { return double(c.tamboraSnap()); },
         0.0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->setEqPreset("Discoteca / Club");
        QCoro::waitFor(c.change(*controller));
        EXPECT_DOUBLE_EQ(c.read(*controller), c.expected);
        EXPECT_EQ(controller->eqPresetName(),
                  c.presetAfter.isEmpty() ? QStringLiteral("Discoteca / Club") : c.presetAfter);
    }
}

TEST_F(SoundSettings, AutomaticConsoleOnRenamesThePresetOffKeepsIt) {
    auto controller = start();
    controller->setEqPreset("Plano / Estudio");
    ASSERT_FALSE(controller->autoConsole());
    QCoro::waitFor(controller->toggleAutoConsole());
    EXPECT_EQ(controller->eqPresetName(), QStringLiteral("Auto-Ajuste Inteligente"));
    EXPECT_DOUBLE_EQ(controller->bassGain(), 0.0) << "no fader moves";
    // A name that is no preset changes no value, so the console stays on.
    controller->setEqPreset("Mi mezcla");
    QCoro::waitFor(controller->toggleAutoConsole());
    EXPECT_FALSE(controller->autoConsole());
    EXPECT_EQ(controller->eqPresetName(), QStringLiteral("Mi mezcla"));
}

TEST_F(SoundSettings, ResetFlattensTheFadersButKeepsThePedalSection) {
    auto controller = start();
    controller->setEqPreset("Zoom B2 FOUR • Sub-Depth DI");
    QCoro::waitFor(controller->resetEqualizer());
    EXPECT_EQ(controller->eqPresetName(), QStringLiteral("Plano / Estudio"));
    EXPECT_DOUBLE_EQ(controller->preampGain(), 1.0);
    EXPECT_FALSE(controller->bassBlastMode());
    EXPECT_EQ(controller->zoomDiModel(), 1);
    EXPECT_DOUBLE_EQ(controller->zoomSubDepth(), 9.0);
    EXPECT_TRUE(controller->eqActive());
}

TEST_F(SoundSettings, PresetsReachTheEngine) {
    const auto gains = [](const QString& chain) {
        QStringList values;
        for (const QString& entry : chain.split(',')) values << entry.section(":g=", 1);
        return values;
    };
    auto controller = start();
    controller->setEqPreset("Zoom B2 FOUR • Sub-Depth DI");
    controller->setEqPreset("Plano / Estudio");
    spinFor(std::chrono::milliseconds(10));
    // Sub-depth 9 from the pedal preset keeps the lowest stages up and the contour cut in.
    EXPECT_EQ(gains(lastFilterChain()), (QStringList{"24.0", "13.149999999999999", "-9.25", "-3.5", "0.0", "0.0"}));

    QTemporaryDir freshConfig;
    qputenv("XDG_CONFIG_HOME", freshConfig.path().toUtf8());
    auto fresh = start();
    fresh->setEqPreset("Plano / Estudio");
    spinFor(std::chrono::milliseconds(10));
    EXPECT_EQ(gains(lastFilterChain()), (QStringList{"24.0", "11.45", "-9.25", "-3.5", "0.0", "0.0"}));
    EXPECT_TRUE(player->commands.contains("volume 85"));

    fresh->setEqPreset("Tambora Dominicana Live");
    spinFor(std::chrono::milliseconds(10));
    EXPECT_EQ(gains(lastFilterChain()).mid(6), (QStringList{"38.0", "-5.5", "45.0", "4.0"}));
    // The preset's save runs off the UI thread without anyone waiting for it.
    EXPECT_TRUE(spinUntil(
        [&] { return store().value("velmora_eq_preset").toString() == QStringLiteral("Tambora Dominicana Live"); }));
}

TEST_F(SoundSettings, AFastFaderDragEndsWithTheLastValueEverywhere) {
    auto controller = start();
    // The engine is slow to take the first movement's writes: the movements
    // that come meanwhile wait and then share one write of the newest values.
    player->hold("vid");
    std::vector<QCoro::Task<>> drag;
    for (int step = 0; step <= 40; ++step) drag.push_back(controller->setBassGain(-6.0 + step * 0.25));
    spinFor(std::chrono::milliseconds(10));
    EXPECT_EQ(player->commands.filter(QRegularExpression("^af ")).size(), 0);
    player->releaseHeld();
    // Every movement's apply-save-notify ends; the saves run off the UI thread.
    const auto allEnded = [&] { return std::all_of(drag.begin(), drag.end(), [](const auto& t) { return t.isReady(); }); };
    ASSERT_TRUE(spinUntil(allEnded));
    EXPECT_DOUBLE_EQ(controller->bassGain(), 4.0);
    EXPECT_DOUBLE_EQ(store().value("velmora_eq_bass").toDouble(), 4.0);
    EXPECT_EQ(player->commands.filter(QRegularExpression("^af ")).size(), 2) << "one write, then one for the rest";
    EXPECT_EQ(lastFilterChain(), [] {
        EqualizerSettings s;
        s.bassGain = 4.0;
        s.tamboraPaloGain = 6.5;
        s.tamboraGolpeGain = 5.5;
        return buildFilterChain(s);
    }());
}

// The store's own file, read and written directly. A case gets a file of its
// own, since QSettings keeps what it read of a file.
class SoundSettingsFile : public ::testing::Test {
protected:
    QString path(int file = 0) const { return folder.path() + QStringLiteral("/velmora-%1.ini").arg(file); }

    void writeText(const QByteArray& text, int file = 0) const {
        QFile out(path(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    QByteArray text(int file = 0) const {
        QFile in(path(file));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir folder;
};

// Preset names that need the file's quoting and escapes.
const QString kAwkwardNames[] = {
    QStringLiteral("Zoom B2 FOUR • Sub-Depth DI"),
    QStringLiteral("@inicio"),
    QStringLiteral("@Variant(1)"),
    QStringLiteral("con \"comillas\", y coma; x=y"),
    QStringLiteral(" espacios \\ barra "),
    QStringLiteral("tab\tsalto\nfin\x01" "1a"),
    QString::fromUtf16(u"nul\0" "7f", 6),
    QStringLiteral("🎵"),
    QString(),
};

TEST_F(SoundSettingsFile, ReadsWhatQSettingsWroteAndWritesWhatQSettingsReads) {
    int file = 0;
    for (const QString& name : kAwkwardNames) {
        SCOPED_TRACE(name.toStdString());
        const QString path = this->path(++file);
        EqualizerSettings wanted;
        wanted.bassGain = -3.5;
        wanted.tamboraPaloGain = 44.4;
        wanted.zoomDiModel = 3;
        wanted.eqActive = false;
        wanted.eqPresetName = name;

        {
            // The way earlier versions wrote the file.
            QSettings old(path, QSettings::IniFormat);
            old.setValue("velmora_eq_bass", wanted.bassGain);
            old.setValue("velmora_tambora_palo", wanted.tamboraPaloGain);
            old.setValue("velmora_zoom_di_model", wanted.zoomDiModel);
            old.setValue("velmora_eq_active", wanted.eqActive);
            old.setValue("velmora_eq_preset", wanted.eqPresetName);
        }
        EqualizerSettings read;
        SoundSettingsStore(path).load(read);
        EXPECT_DOUBLE_EQ(read.bassGain, -3.5);
        EXPECT_DOUBLE_EQ(read.tamboraPaloGain, 44.4);
        EXPECT_EQ(read.zoomDiModel, 3);
        EXPECT_FALSE(read.eqActive);
        EXPECT_EQ(read.eqPresetName, name);

        ASSERT_TRUE(SoundSettingsStore(path).save(wanted));
        const QSettings reader(path, QSettings::IniFormat);
        EXPECT_EQ(reader.value("velmora_eq_preset").toString(), name);
        EXPECT_DOUBLE_EQ(reader.value("velmora_tambora_palo").toDouble(), 44.4);
        EXPECT_FALSE(reader.value("velmora_eq_active").toBool());
        EqualizerSettings again;
        SoundSettingsStore(path).load(again);
        EXPECT_EQ(again.eqPresetName, name);
        EXPECT_DOUBLE_EQ(again.tamboraPaloGain, 44.4);
    }
}

// Texts that come back changed from a file QSettings wrote; the store's own
// file keeps them.
TEST_F(SoundSettingsFile, TextsQSettingsLosesReadBackUnchanged) {
    const QString names[] = {
        QString::fromUtf16(u"\xfeff" "al principio"),
        QString::fromUtf16(u"sin pareja \xd800" "a"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EqualizerSettings saved;
        saved.eqPresetName = name;
        ASSERT_TRUE(SoundSettingsStore(path()).save(saved));
        EqualizerSettings read;
        SoundSettingsStore(path()).load(read);
        EXPECT_EQ(read.eqPresetName, name);
    }
}

// Values QSettings would decode into a number (1.75) if it read the file: a
// hand edit can give such a value a length that reserves gigabytes, so the
// store takes none of them as a number; reading ends at that key, as for any
// value of another type, and the file stays as it was.
TEST_F(SoundSettingsFile, SerializedValuesAreNeverDecoded) {
    const QByteArray serialized[] = {
        R"(@ByteArray(1.75))",
        R"(@Variant(\0\0\0\x6?\xfc\0\0\0\0\0\0))",
        R"("@Byte"Array(1.75))",
        R"(\x40\x42yteArray(1.75))",
        R"(\x10040\x42yteArray(1.75))", // the escape wraps round to "@"
        R"(\100ByteArray(1.75))",
        R"(@ByteArr\
ay(1.75))",
    };
    int file = 0;
    for (const QByteArray& value : serialized) {
        SCOPED_TRACE(value.toStdString());
        const QByteArray written = "[General]\nvelmora_eq_bass=9.5\nvelmora_eq_preamp=" + value +
                                   "\nvelmora_eq_chuchero=true\n";
        writeText(written, ++file);
        ASSERT_DOUBLE_EQ(QSettings(path(file), QSettings::IniFormat).value("velmora_eq_preamp").toDouble(), 1.75)
            << "what QSettings makes of it";
        EqualizerSettings read;
        read.preampGain = 1.5;
        SoundSettingsStore(path(file)).load(read);
        EXPECT_DOUBLE_EQ(read.bassGain, 9.5);
        EXPECT_DOUBLE_EQ(read.preampGain, 1.5);
        EXPECT_FALSE(read.chucheroFilter) << "read no further";
        EXPECT_EQ(text(file), written);
    }
}

TEST_F(SoundSettingsFile, AValueWithAHugeSerializedLengthIsRefusedUnread) {
    // The shape a fuzzed hand edit found: a string list claiming about 1.7
    // billion entries ("elmo") in a key of no setting.
    const QByteArray file = "[General]\nvelmora_eq_bass=4\nl=@Variant(\\0\\0\\0\\velmora_eq_x7f)\n"
                            "velmora_eq_mid=2.5\n";
    const QHash<QString, IniValue> values = readIniGeneralSection(file);
    ASSERT_TRUE(values.contains("l"));
    EXPECT_EQ(values.value("l"), std::nullopt);
    EXPECT_EQ(values.value("velmora_eq_mid"), QStringLiteral("2.5"));
}

TEST_F(SoundSettingsFile, ASaveReplacesADamagedFileWithoutReadingIt) {
    writeText("[General]\nvelmora_eq_bass=2\nl=@Variant(\\0\\0\\0\\x6?\\xfc\\0\\0\\0\\0\\0\\0)\n"
              "[Otra]\nx=@ByteArray(y)\n");
    EqualizerSettings saved;
    saved.bassGain = -1.5;
    ASSERT_TRUE(SoundSettingsStore(path()).save(saved));
    EXPECT_FALSE(text().contains('@')) << text().toStdString();
    EqualizerSettings read;
    read.bassGain = 9;
    SoundSettingsStore(path()).load(read);
    EXPECT_DOUBLE_EQ(read.bassGain, -1.5);
}

TEST_F(SoundSettingsFile, HandEditedLayoutsReadAsQSettingsReadsThem) {
    struct Case {
        const char* what;
        QByteArray file;
        IniValue bass;
    };
    const Case cases[] = {
        {"no section", "velmora_eq_bass=1.5\n[Otra]\nvelmora_eq_bass=7\n", QStringLiteral("1.5")},
        {"section name in any case, repeated", "[general]\nvelmora_eq_bass=1\n[Otra]\n[ GENERAL ]\nvelmora_eq_bass=2\n",
         QStringLiteral("2")},
        {"%General is another section", "[%General]\nvelmora_eq_bass=3\n", {}},
        {"comments and blanks", "\xef\xbb\xbf; nota\r\n  velmora_eq_bass = 4 ;detrás\r\n", QStringLiteral("4")},
        {"continued line", "velmora_eq_bass=1\\\r\n5\n", QStringLiteral("15")},
        {"quoted parts and escaped blanks", "velmora_eq_bass=\"a b\" c\\t \n", QStringLiteral("a bc\t ")},
        {"a list", "velmora_eq_bass=1, 2\n", std::nullopt},
        {"@String", "velmora_eq_bass=@String(6)\n", QStringLiteral("6")},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QHash<QString, IniValue> values = readIniGeneralSection(c.file);
        EXPECT_EQ(values.value("velmora_eq_bass"), c.bass);
        // QSettings reads the same text, or something other than one text.
        writeText(c.file, ++file);
        const QVariant qt = QSettings(path(file), QSettings::IniFormat).value("velmora_eq_bass");
        EXPECT_EQ(qt.typeId() == QMetaType::QString, c.bass.has_value());
        if (c.bass) {
            EXPECT_EQ(qt.toString(), *c.bass);
        }
    }
}

} // namespace
