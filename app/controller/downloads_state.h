#pragma once

#include <QVariant>
#include <QtQmlIntegration>

#include "controller/area_state.h"
#include "controller/pending_operation.h"
#include "controller/record_list_model.h"

namespace velmora {

// Downloads into the vault during this run, one row per video, newest first.
class DownloadsState : public velmora::AreaState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through the controller")
    Q_PROPERTY(velmora::RecordListModel* tasks READ tasks CONSTANT)
    Q_PROPERTY(int activeCount READ activeCount NOTIFY activeCountChanged)

public:
    DownloadsState(AppController& controller, QObject* parent);

    RecordListModel* tasks() const;
    // Downloads still running: the storage entry's badge.
    int activeCount() const;

    // Resolves with the stored vault track, or null when the download failed.
    Q_INVOKABLE velmora::PendingOperation downloadToVault(const QVariant& track);
    // The task of a video, or null when it has none in this run.
    Q_INVOKABLE QVariant taskFor(const QString& videoId) const;

Q_SIGNALS:
    void activeCountChanged();
};

} // namespace velmora
