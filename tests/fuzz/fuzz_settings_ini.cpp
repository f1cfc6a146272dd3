// The preference file after a hand edit: any bytes where the INI text was,
// then saved and read again.
#include "fuzz_support.h"

#include "sound/equalizer_settings.h"
#include "sound/sound_settings_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using namespace velmora;

namespace {

QByteArray fileText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/velmora.ini");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const SoundSettingsStore store(path);
    EqualizerSettings settings;
    store.load(settings);
    for (const double gain : {settings.bassGain, settings.midGain, settings.driverGain, settings.trebleGain,
                              settings.preampGain, settings.zoomSubDepth, settings.zoomDrive,
                              settings.tamboraPaloGain, settings.tamboraGolpeGain})
        fuzz::require(std::isfinite(gain), "every gain read is a finite number");

    // What was read is saved so that it reads back the same: saving it again
    // writes the same text.
    fuzz::require(store.save(settings), "the store writes its file");
    const QByteArray saved = fileText(path);
    EqualizerSettings again;
    store.load(again);
    fuzz::require(store.save(again) && fileText(path) == saved, "saved settings read back as they were");
    return 0;
}
