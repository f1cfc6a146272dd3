#include "sound/sound_settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <array>
#include <cmath>
#include <variant>

#include "core/ini_text.h"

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
std::optional<double> readDouble(const QString& stored) {
    bool ok = false;
    const double value = stored.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<int> readInt(const QString& stored) {
    bool ok = false;
    const int value = stored.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<bool> readBool(const QString& stored) {
    if (stored == QLatin1String("true")) return true;
    if (stored == QLatin1String("false")) return false;
    return std::nullopt;
}

struct Reader {
    EqualizerSettings& settings;
    const QString& stored;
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
        settings.*field = stored;
        return true;
    }

    template <typename T>
    bool assign(T EqualizerSettings::*field, std::optional<T> value) const {
        if (!value) return false;
        settings.*field = *value;
        return true;
    }
};

// What QVariant's text of each field's type is, which is how the store has always written it.
QString storedText(const EqualizerSettings& settings, const Field& field) {
    return std::visit(
        [&](auto member) {
            const auto& value = settings.*member;
            using T = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<T, QString>)
                return value;
            else if constexpr (std::is_same_v<T, bool>)
                return value ? QStringLiteral("true") : QStringLiteral("false");
            else if constexpr (std::is_same_v<T, double>)
                return QString::number(value, 'g', QLocale::FloatingPointShortest);
            else
                return QString::number(value);
        },
        field);
}

} // namespace

SoundSettingsStore::SoundSettingsStore(QString filePath) : m_filePath(std::move(filePath)) {}

QString SoundSettingsStore::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Velmora/velmora.ini");
}

void SoundSettingsStore::load(EqualizerSettings& settings) const {
    QFile file(m_filePath);
    // A file that cannot be read holds no keys.
    const QHash<QString, IniValue> stored =
        readIniGeneralSection(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    for (const Key& key : kKeys) {
        const auto found = stored.constFind(QString::fromLatin1(key.name));
        if (found == stored.constEnd()) {
            std::visit(
                [&](auto field) {
                    settings.*field =
                        std::get<std::remove_reference_t<decltype(settings.*field)>>(key.defaultWhenMissing);
                },
                key.field);
            continue;
        }
        // A list or a serialized value is text of no field's type.
        if (!*found || !std::visit(Reader{settings, **found, key.defaultWhenMissing}, key.field)) return;
    }
}

bool SoundSettingsStore::save(const EqualizerSettings& settings) const {
    std::vector<std::pair<QString, QString>> values;
    values.reserve(kKeys.size());
    for (const Key& key : kKeys) values.emplace_back(QString::fromLatin1(key.name), storedText(settings, key.field));
    // The file is replaced whole, so a kill mid-write leaves the previous one,
    // and nothing a hand edit left in it is read or kept.
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    return file.open(QIODevice::WriteOnly) && file.write(writeIniGeneralSection(values)) != -1 && file.commit();
}

} // namespace velmora
