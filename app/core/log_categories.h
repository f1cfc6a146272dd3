#pragma once

#include <QLoggingCategory>

namespace velmora {

// One category per area, so that a user or a test can silence or raise one
// area's messages (QT_LOGGING_RULES="velmora.update.info=false").
Q_DECLARE_LOGGING_CATEGORY(logTasks)   // "velmora.tasks": failures nobody awaited
Q_DECLARE_LOGGING_CATEGORY(logLibrary) // "velmora.library"
Q_DECLARE_LOGGING_CATEGORY(logPlayback) // "velmora.playback"
Q_DECLARE_LOGGING_CATEGORY(logVideo)   // "velmora.video"
Q_DECLARE_LOGGING_CATEGORY(logUpdate)  // "velmora.update"

} // namespace velmora
