/*
 * Declares how QML sees the play queue, with rows, length and current position read through and
 * edits going the other way. The rows' model is a constant property, so bindings follow its
 * contents through the model's own signals, while the two numbers have change signals of their
 * own.
 */
#pragma once

#include <QVariant>
#include <QtQmlIntegration>

#include "controller/area_state.h"
#include "controller/record_list_model.h"

namespace velmora {

// The play queue: its tracks as a model and the operations of the queue sheet.
class QueueState : public velmora::AreaState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through the controller")
    Q_PROPERTY(velmora::RecordListModel* tracks READ tracks CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)

public:
    QueueState(AppController& controller, QObject* parent);

    RecordListModel* tracks() const;
    int count() const;
    int currentIndex() const;

    Q_INVOKABLE void addToQueue(const QVariant& track);
    Q_INVOKABLE void removeFromQueueAt(int index);
    Q_INVOKABLE void clearQueue();

Q_SIGNALS:
    void countChanged();
    void currentIndexChanged();
};

} // namespace velmora
