/*
 * Passes queue reads and edits straight to the controller, so nothing is cached here and a read
 * reflects the controller's present state.
 */
#include "controller/queue_state.h"

#include "controller/qml_values.h"
#include "controller/app_controller.h"

namespace velmora {

QueueState::QueueState(AppController& controller, QObject* parent) : AreaState(controller, parent) {}

RecordListModel* QueueState::tracks() const { return controller().queueModel(); }
int QueueState::count() const { return int(controller().queue().size()); }
int QueueState::currentIndex() const { return controller().currentIndex(); }

void QueueState::addToQueue(const QVariant& track) {
    // Anything but a Track record is dropped without a word to the caller.
    if (const std::optional<Track> added = trackFromQml(track)) controller().addToQueue(*added);
}
void QueueState::removeFromQueueAt(int index) { controller().removeFromQueueAt(index); }
void QueueState::clearQueue() { controller().clearQueue(); }

} // namespace velmora
