/*
 * Writes the warning for a failure nobody awaited, leaving out the reason when it is null.
 */
#include "core/detached_task.h"

#include "core/log_categories.h"

namespace velmora {

void reportUnawaitedFailure(const char* what, const char* reason) {
    if (reason)
        qCWarning(logTasks).noquote() << "Uncaught asynchronous error in" << what << ":" << reason;
    else
        qCWarning(logTasks).noquote() << "Uncaught asynchronous error in" << what;
}

} // namespace velmora
