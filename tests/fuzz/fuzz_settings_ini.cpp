// The preference file after a hand edit: any bytes where the INI text was.
#include "fuzz_support.h"

#include "sound/equalizer_settings.h"
#include "sound/sound_settings_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/velmora.ini");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    EqualizerSettings settings;
    SoundSettingsStore(path).load(settings);
    for (const double gain : {settings.bassGain, settings.midGain, settings.driverGain, settings.trebleGain,
                              settings.preampGain, settings.zoomSubDepth, settings.zoomDrive,
                              settings.tamboraPaloGain, settings.tamboraGolpeGain})
        fuzz::require(std::isfinite(gain), "every gain read is a finite number");
    return 0;
}
