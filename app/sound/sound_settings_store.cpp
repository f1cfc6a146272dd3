#include "sound/sound_settings_store.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <array>
#include <cmath>
#include <variant>

namespace velmora {

namespace {

using Field = std::variant<double EqualizerSettings::*, bool EqualizerSettings::*, int EqualizerSettings::*,
                           QString EqualizerSettings::*>;
using Value = std::variant<double, bool, int, QString>;

struct Key {
    const char* name;
    Field field;
    Value defaultWhenMissing;
};

// Read and write order. Three defaults differ from the values a fresh
// controller holds (the preset name and the two Tambora gains).
const std::array<Key, 25> kKeys{{
    {"velmora_eq_bass", &EqualizerSettings::bassGain, 4.0},
    {"velmora_eq_mid", &EqualizerSettings::midGain, 1.0},
    {"velmora_eq_driver", &EqualizerSettings::driverGain, 2.5},
    {"velmora_eq_treble", &EqualizerSettings::trebleGain, 3.5},
    {"velmora_eq_preamp", &EqualizerSettings::preampGain, 1.25},
    {"velmora_eq_auto", &EqualizerSettings::autoConsole, true},
    {"velmora_eq_auto_gain", &EqualizerSettings::autoGainEnhancer, true},
    {"velmora_eq_auto_bass", &EqualizerSettings::autoBass, true},
    {"velmora_eq_auto_clarity", &EqualizerSettings::autoClarity, true},
    {"velmora_eq_chuchero", &EqualizerSettings::chucheroFilter, false},
    {"velmora_eq_bass_blast", &EqualizerSettings::bassBlastMode, false},
    {"velmora_eq_vocal_punch", &EqualizerSettings::vocalPunchMode, false},
    {"velmora_eq_tweeter_air", &EqualizerSettings::tweeterAirMode, false},
    {"velmora_eq_active", &EqualizerSettings::eqActive, true},
    {"velmora_eq_preset", &EqualizerSettings::eqPresetName, QStringLiteral("Chuchero / Voceteo Callejero")},
    {"velmora_zoom_di_model", &EqualizerSettings::zoomDiModel, 1},
    {"velmora_zoom_sub_depth", &EqualizerSettings::zoomSubDepth, 7.0},
    {"velmora_zoom_drive", &EqualizerSettings::zoomDrive, 5.0},
    {"velmora_zoom_contour", &EqualizerSettings::zoomBassContour, true},
    {"velmora_zoom_sustain", &EqualizerSettings::zoomBassSustain, true},
    {"velmora_tambora_active", &EqualizerSettings::tamboraPunch, false},
    {"velmora_tambora_palo", &EqualizerSettings::tamboraPaloGain, 6.5},
    {"velmora_tambora_golpe", &EqualizerSettings::tamboraGolpeGain, 5.5},
    {"velmora_tambora_antimud", &EqualizerSettings::tamboraAntiMud, true},
    {"velmora_tambora_snap", &EqualizerSettings::tamboraSnap, true},
}};

// The store keeps text; a value reads back only in the form its key was written in.
std::optional<double> readDouble(const QVariant& stored) {
    bool ok = false;
    const double value = stored.toString().toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<int> readInt(const QVariant& stored) {
    bool ok = false;
    const int value = stored.toString().toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<bool> readBool(const QVariant& stored) {
    const QString text = stored.toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return std::nullopt;
}

struct Reader {
    EqualizerSettings& settings;
    const QVariant& stored;
    const Value& defaultWhenMissing;

    bool operator()(double EqualizerSettings::*field) const {
        const std::optional<double> value = readDouble(stored);
        if (!value) return false;
        // "nan" and "inf" read as numbers but are no setting the engine can
        // take: the key counts as missing.
        settings.*field = std::isfinite(*value) ? *value : std::get<double>(defaultWhenMissing);
        return true;
    }
    bool operator()(int EqualizerSettings::*field) const { return assign(field, readInt(stored)); }
    bool operator()(bool EqualizerSettings::*field) const { return assign(field, readBool(stored)); }
    bool operator()(QString EqualizerSettings::*field) const {
        if (stored.typeId() != QMetaType::QString) return false;
        settings.*field = stored.toString();
        return true;
    }

    template <typename T>
    bool assign(T EqualizerSettings::*field, std::optional<T> value) const {
        if (!value) return false;
        settings.*field = *value;
        return true;
    }
};

} // namespace

SoundSettingsStore::SoundSettingsStore(QString filePath) : m_filePath(std::move(filePath)) {}

QString SoundSettingsStore::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Velmora/velmora.ini");
}

void SoundSettingsStore::load(EqualizerSettings& settings) const {
    const QSettings store(m_filePath, QSettings::IniFormat);
    for (const Key& key : kKeys) {
        const QString name = QString::fromLatin1(key.name);
        if (!store.contains(name)) {
            std::visit(
                [&](auto field) {
                    settings.*field =
                        std::get<std::remove_reference_t<decltype(settings.*field)>>(key.defaultWhenMissing);
                },
                key.field);
            continue;
        }
        if (!std::visit(Reader{settings, store.value(name), key.defaultWhenMissing}, key.field)) return;
    }
}

bool SoundSettingsStore::save(const EqualizerSettings& settings) const {
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSettings store(m_filePath, QSettings::IniFormat);
    for (const Key& key : kKeys) {
        std::visit(
            [&](auto field) { store.setValue(QString::fromLatin1(key.name), QVariant::fromValue(settings.*field)); },
            key.field);
    }
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace velmora
