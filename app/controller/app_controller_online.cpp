/*
 * Runs YouTube searches and downloads as coroutines and publishes their state through members,
 * list models and notifyListeners(). A search fills m_youtubeResults; a download tracks its
 * progress in m_downloadTasks and, once stored, rewrites the matching search results to point at
 * the local copy. Both may be suspended while the controller is destroyed, so a QPointer taken
 * before the first wait is tested after it, before members are touched. Service exceptions are
 * caught here and become messages or a failed task.
 */
#include "controller/app_controller.h"

#include <algorithm>

#include "controller/search_messages.h"
#include "platform/diagnostic_line.h"
#include "youtube/youtube_service.h"

namespace velmora {

namespace {

using DownloadTasks = std::vector<std::pair<QString, DownloadTaskItem>>;

// Linear search by video id; returns the container's end() when nothing matches. Being a template,
// it yields a const iterator for const callers and a writable one for putTask.
template <typename Tasks>
auto findTask(Tasks& tasks, const QString& videoId) {
    return std::find_if(tasks.begin(), tasks.end(), [&](const auto& entry) { return entry.first == videoId; });
}

// Tasks are stored in the order they were first added, so walking backwards turns A, B, C into C,
// B, A.
QList<DownloadTaskItem> newestFirst(const DownloadTasks& tasks) {
    QList<DownloadTaskItem> items;
    items.reserve(qsizetype(tasks.size()));
    for (auto task = tasks.rbegin(); task != tasks.rend(); ++task) items.append(task->second);
    return items;
}

} // namespace

QCoro::Task<> AppController::searchYouTube(QString query) {
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty()) co_return;
    QPointer<AppController> self(this);
    m_lastYouTubeQuery = trimmed;
    m_isSearchingYouTube = true;
    m_youtubeSearchError.reset();
    m_youtubeSearchNotice.reset();
    notifyListeners();

    // The first and the last attempt may both meet the same program trouble; it is told once.
    const auto clientProblem = std::make_shared<std::optional<VideoServiceError::Cause>>();
    // Stays empty when the search threw, which keeps a failed search apart from one that found
    // nothing: the two get different messages below.
    std::optional<QList<Track>> results;
    try {
        auto searching = YouTubeAudioService::instance().searchMusic(
            trimmed, [clientProblem](VideoServiceError::Cause cause) {
                // Only the first cause is kept; later reports in the same search are dropped.
                if (!*clientProblem) *clientProblem = cause;
            });
        // Taken into a local first: a failing await must not meet a half-made assignment.
        QList<Track> found = co_await std::move(searching);
        results = std::move(found);
    } catch (const std::exception& error) {
        writeDiagnosticLine(QStringLiteral("Error al consultar YouTube: ") + QString::fromUtf8(error.what()));
    }
    if (!self) co_return;
    if (results) {
        m_youtubeResults = std::move(*results);
        m_youtubeResultsModel->replace(m_youtubeResults);
        if (m_youtubeResults.isEmpty())
            m_youtubeSearchError = QStringLiteral("No se encontraron resultados para \"%1\".").arg(trimmed);
    } else {
        // The earlier results stay on screen under the message.
        m_youtubeSearchError = QStringLiteral("Error al consultar YouTube. Revisa tu conexión a internet.");
    }
    // The notice accompanies an error only: a cause reported during a search that still found
    // tracks is not shown.
    if (m_youtubeSearchError && *clientProblem)
        m_youtubeSearchNotice =
            ytDlpProblemNotice(**clientProblem, YouTubeAudioService::instance().settings().ytDlpProgram);
    m_isSearchingYouTube = false;
    notifyListeners();
}

QCoro::Task<std::optional<Track>> AppController::downloadYouTubeTrackToVault(Track track) {
    const QString videoId = plainVideoId(track);
    if (videoId.isEmpty()) co_return std::nullopt;
    // One download per video at a time.
    if (const auto running = getDownloadTask(videoId); running && running->status() == DownloadStatus::Downloading)
        co_return std::nullopt;

    // Inserts or replaces the task of one video, then rebuilds the whole model. It captures a bare
    // this, so callers must know that the controller is still alive.
    const auto putTask = [this](const QString& id, DownloadTaskItem task) {
        const auto found = findTask(m_downloadTasks, id);
        // A replaced task keeps its place.
        if (found == m_downloadTasks.end())
            m_downloadTasks.emplace_back(id, std::move(task));
        else
            found->second = std::move(task);
        m_downloadTasksModel->replace(newestFirst(m_downloadTasks));
    };
    // Downloading a video again overwrites its old entry, so an earlier error or progress does not
    // linger.
    putTask(videoId, DownloadTaskItem(DownloadTaskFields{
                         .videoId = videoId,
                         .title = track.title(),
                         .artist = track.artist(),
                         .durationSeconds = track.durationSeconds(),
                         .thumbnailUrl = track.thumbnailUrl(),
                     }));
    notifyListeners();

    QPointer<AppController> self(this);
    const auto onProgress = [self, videoId, putTask](double progress, QString formatLabel, int bitrateKbps) {
        // Must come before putTask, whose captured this would dangle once the controller is gone.
        if (!self) return;
        const std::optional<DownloadTaskItem> task = self->getDownloadTask(videoId);
        if (!task) return;
        // Progress of 0.4 keeps the task downloading, 1.0 marks it completed; a failure thrown
        // afterwards still turns it into Failed below.
        const DownloadStatus status = progress >= 1.0 ? DownloadStatus::Completed : DownloadStatus::Downloading;
        putTask(videoId,
                task->copyWith(status, {.progress = progress, .formatLabel = formatLabel, .bitrateKbps = bitrateKbps}));
        self->notifyListeners();
    };

    std::optional<Track> stored;
    try {
        auto downloading = YouTubeAudioService::instance().downloadToVault(onProgress, track);
        Track saved = co_await std::move(downloading);
        stored = std::move(saved);
    } catch (const std::exception&) {
        // Whatever broke, the user is told the same thing.
    }
    // The caller still gets the outcome, but no member may be touched any more.
    if (!self) co_return stored;
    const std::optional<DownloadTaskItem> task = getDownloadTask(videoId);
    if (!stored) {
        if (task)
            putTask(videoId,
                    task->copyWith(DownloadStatus::Failed,
                                   {.errorMessage = QStringLiteral("Error en la descarga del stream de audio.")}));
        notifyListeners();
        co_return std::nullopt;
    }

    if (task) putTask(videoId, task->copyWith(DownloadStatus::Completed, {.progress = 1.0}));
    // Results of this video now play from the vault copy.
    QList<Track> results = m_youtubeResults;
    for (Track& result : results) {
        // No break after a match, since the same video may appear in the results more than once.
        if (plainVideoId(result) != videoId) continue;
        result = result.copyWith({.localCoverPath = stored->localCoverPath(),
                                  .localFilePath = stored->localFilePath(),
                                  .source = TrackSource::Vault});
    }
    // Written back before the refresh is awaited: a search that finishes during that wait would
    // otherwise be overwritten by this older copy.
    m_youtubeResults = std::move(results);
    m_youtubeResultsModel->replace(m_youtubeResults);
    auto refreshing = refreshLibraryAndStorage();
    co_await std::move(refreshing);
    if (!self) co_return stored;
    notifyListeners();
    co_return stored;
}

// Returns a copy, so a caller can derive a changed task from it and must hand that to putTask for
// it to take effect.
std::optional<DownloadTaskItem> AppController::getDownloadTask(const QString& videoId) const {
    const auto found = findTask(m_downloadTasks, videoId);
    if (found == m_downloadTasks.end()) return std::nullopt;
    return found->second;
}

QList<DownloadTaskItem> AppController::activeDownloads() const { return newestFirst(m_downloadTasks); }

} // namespace velmora
