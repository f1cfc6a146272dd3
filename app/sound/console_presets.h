#pragma once

#include "sound/equalizer_settings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// The preset names in the order the console offers them.
const QStringList& consolePresetNames();

// The settings after choosing the preset called exactly `name`: its values and
// its name, with every field the preset does not own left as in `current`
// (only two presets touch the bass pedal, one the Tambora section, none the
// master switch). Nothing for a name that is not a preset; the caller still
// shows such a name, it just sets no values.
std::optional<EqualizerSettings> applyConsolePreset(const QString& name, const EqualizerSettings& current);

} // namespace velmora
