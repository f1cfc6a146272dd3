/*
 * Defines each category once, so that code including the header shares the same objects.
 */
#include "core/log_categories.h"

namespace velmora {

Q_LOGGING_CATEGORY(logTasks, "velmora.tasks")
Q_LOGGING_CATEGORY(logLibrary, "velmora.library")
Q_LOGGING_CATEGORY(logPlayback, "velmora.playback")
Q_LOGGING_CATEGORY(logVideo, "velmora.video")
Q_LOGGING_CATEGORY(logUpdate, "velmora.update")

} // namespace velmora
