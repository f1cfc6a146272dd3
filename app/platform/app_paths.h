#pragma once

#include <QString>

namespace velmora {

// The per-user folder where the library and the vault live. Named after the
// company and product of the program, so it must stay the same between releases:
// %APPDATA%\Velmora\velmora on Windows, $XDG_DATA_HOME/Velmora/velmora elsewhere.
QString applicationSupportDirectory();

// The user's own music folder, scanned without being a watched folder:
// USERPROFILE\Music where USERPROFILE is set, else the platform's music folder.
// Empty when there is none.
QString defaultMusicFolder();

} // namespace velmora
