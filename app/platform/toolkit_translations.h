#pragma once

class QCoreApplication;

namespace velmora::platform {

// Qt's own texts (the buttons of its dialogs, the names of standard actions)
// in Spanish, as the rest of the program is, whatever language the desktop
// speaks. Read from Qt's translations folder; where they are not installed
// Qt keeps its English texts and nothing else changes.
void installToolkitTranslations(QCoreApplication& application);

} // namespace velmora::platform
