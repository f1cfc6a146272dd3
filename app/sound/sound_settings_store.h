#pragma once

#include <QString>

#include "sound/equalizer_settings.h"

namespace velmora {

// The sound settings in the preference store: 25 keys, read and written in a
// fixed order.
class SoundSettingsStore {
public:
    explicit SoundSettingsStore(QString filePath = defaultFilePath());

    // The per-user preference file in the platform's configuration folder.
    static QString defaultFilePath();

    // Reads every key in order into `settings`; a missing key takes its
    // default, and so does a number that is not finite. A stored value of
    // another type (a list and a serialized value included, which are never
    // decoded) ends the reading at that key, leaving the fields from there on
    // as they were. The file itself is left as it is.
    void load(EqualizerSettings& settings) const;

    // Writes every field under its key, replacing the whole file; false when
    // the store could not be written.
    bool save(const EqualizerSettings& settings) const;

private:
    QString m_filePath;
};

} // namespace velmora
