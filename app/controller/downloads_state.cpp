/*
 * Shows the controller's download tasks to QML and starts downloads into the vault. Tracks and
 * tasks cross over as QVariants, with an empty one standing for no result.
 */
#include "controller/downloads_state.h"

#include <QQmlEngine>

#include <algorithm>

#include "controller/qml_values.h"
#include "controller/app_controller.h"

namespace velmora {

namespace {

QCoro::Task<QVariant> downloaded(QPointer<AppController> controller, std::optional<Track> track) {
    // A value that gave no track, or a controller already gone, ends the operation with an empty
    // result instead of an error.
    if (!track || !controller) co_return QVariant();
    std::optional<Track> stored = co_await controller->downloadYouTubeTrackToVault(std::move(*track));
    co_return stored ? QVariant::fromValue(*stored) : QVariant();
}

} // namespace

DownloadsState::DownloadsState(AppController& controller, QObject* parent) : AreaState(controller, parent) {}

RecordListModel* DownloadsState::tasks() const { return controller().downloadTasksModel(); }

// Counted afresh on each call; tasks in any status other than Downloading are left out.
int DownloadsState::activeCount() const {
    const auto& tasks = controller().downloadTasks();
    return int(std::count_if(tasks.begin(), tasks.end(),
                             [](const auto& entry) { return entry.second.status() == DownloadStatus::Downloading; }));
}

PendingOperation DownloadsState::downloadToVault(const QVariant& track) {
    return PendingOperation::start(qjsEngine(this), downloaded(&controller(), trackFromQml(track)));
}

QVariant DownloadsState::taskFor(const QString& videoId) const {
    const std::optional<DownloadTaskItem> task = controller().getDownloadTask(videoId);
    return task ? QVariant::fromValue(*task) : QVariant();
}

} // namespace velmora
