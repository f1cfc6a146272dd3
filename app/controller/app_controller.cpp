/*
 * Builds the application's state object, runs its start-up and shutdown, and carries changes out
 * to listeners, list models and areas. The constructor wires the writers, monitors, models and
 * areas, then leaves a coroutine to load settings, library and session. Lists are changed through
 * the replace functions, which keep the model, the revision number and the cached values in step
 * with the list. A notification then calls the listeners, brings the track rows up to date,
 * refreshes the areas and gives the session a chance to be saved, in that order.
 */
#include "controller/app_controller.h"

#include <algorithm>

#include "controller/downloads_state.h"
#include "controller/library_state.h"
#include "controller/list_changes.h"
#include "controller/playback_state.h"
#include "controller/queue_state.h"
#include "controller/sound_state.h"
#include "controller/storage_state.h"
#include "controller/update_state.h"
#include "controller/video_state.h"
#include "controller/youtube_state.h"
#include "core/detached_task.h"
#include "library/database/playback_session_writer.h"
#include "library/device/device_indexer.h"
#include "library/device/loose_file_watch.h"
#include "library/device/watched_folder_monitor.h"
#include "youtube/youtube_service.h"

namespace velmora {

namespace {

// Owns the player until its release has finished, so the controller can go
// away without waiting for it.
QCoro::Task<> releasePlayer(std::unique_ptr<MediaPlayer> player) { co_await player->dispose(); }

// An empty optional becomes an invalid QVariant, which QML sees as undefined, so "no value" stays
// distinct from an empty string or zero.
template <typename T>
QVariant optionalValue(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

AppController::AppController(std::unique_ptr<MediaPlayer> player, AppServices services, QObject* parent)
    : QObject(parent),
      m_player(std::move(player)),
      m_services(services),
      m_indexer(std::make_unique<DeviceIndexer>(*services.database, *services.vault)),
      m_libraryTracksModel(new RecordList<Track>(this)),
      m_playlistsModel(new RecordList<PlaylistModel>(this)),
      m_youtubeResultsModel(new RecordList<Track>(this)),
      m_downloadTasksModel(new RecordList<DownloadTaskItem>(this)),
      m_queueModel(new RecordList<Track>(this)) {
    // The callback holds its own copy of the store and does not reach back into the controller.
    m_soundWriter = new SoundSettingsWriter(
        [store = m_soundStore](const EqualizerSettings& settings) { store.save(settings); }, this);
    m_videoController = new VideoOutput(m_player.get(), this);
    m_folderMonitor = new WatchedFolderMonitor(m_timing.folderSettleTime, this);
    m_sessionWriter = new PlaybackSessionWriter(*m_services.database, this);
    m_sessionTick = new QTimer(this);
    // Only the interval is set here; the tick is not started by the constructor.
    m_sessionTick->setInterval(m_timing.sessionSaveInterval);
    connect(m_sessionTick, &QTimer::timeout, this, [this] { m_sessionWriter->save(_session()); });
    connect(m_folderMonitor, &WatchedFolderMonitor::folderChanged, this,
            [this](const QString& folder) { detach(_scanChangedFolder(folder), "indexing a changed folder"); });
    m_looseFileWatch = new LooseFileWatch(this);
    connect(m_looseFileWatch, &LooseFileWatch::fileDeleted, this,
            [this](const QString& file) { detach(_forgetDeletedFile(file), "forgetting a deleted file"); });
    m_playbackState = new PlaybackState(*this, this);
    m_queueState = new QueueState(*this, this);
    m_libraryState = new LibraryState(*this, this);
    m_storageState = new StorageState(*this, this);
    m_youtubeState = new YouTubeState(*this, this);
    m_downloadsState = new DownloadsState(*this, this);
    m_soundState = new SoundState(*this, this);
    m_videoState = new VideoState(*this, this);
    m_updateState = new UpdateState(*this, this);
    // A download or a new vault copy changes the rows of the tracks it concerns.
    const auto rowStatesStale = [this] { m_trackRowStatesStale = true; };
    // Only raises the flag. The row states are worked out at the next notification, so several
    // list changes before it cost one pass.
    onListChange(m_downloadTasksModel, this, rowStatesStale);
    onListChange(m_libraryTracksModel, this, rowStatesStale);
    for (RecordListModel* tracks : {static_cast<RecordListModel*>(m_libraryTracksModel),
                                    static_cast<RecordListModel*>(m_youtubeResultsModel),
                                    static_cast<RecordListModel*>(m_queueModel)})
        followTrackRowState(tracks);
    m_areas = {m_playbackState,  m_queueState, m_libraryState, m_storageState, m_youtubeState,
               m_downloadsState, m_soundState, m_videoState,   m_updateState};
    // Gives each area a first look at the construction values, before start-up can change them.
    for (AreaState* area : m_areas) area->refresh();
    m_resolveStreamUri = [](QString videoId, bool audioOnly) {
        return YouTubeAudioService::instance().getStreamUri(std::move(videoId), audioOnly);
    };
    // The first step subscribes to the player before the constructor returns.
    detach(_init(), "start-up");
}

// The constructor has already passed the default spans to the monitor and the timer, so storing
// the new ones alone would not reach them.
void AppController::setTiming(const ControllerTiming& timing) {
    m_timing = timing;
    m_folderMonitor->setSettleTime(timing.folderSettleTime);
    m_sessionTick->setInterval(timing.sessionSaveInterval);
}

// Covers an owner that did not call dispose itself. It must be defined here, where DeviceIndexer
// is a complete type, because the unique_ptr member deletes one.
AppController::~AppController() {
    if (!m_disposed) dispose();
}

// Handles count up from 1 and are not given out again after a removal, so an old handle cannot
// remove a newer listener.
int AppController::addListener(Listener listener) {
    m_listeners.emplace_back(++m_nextListenerHandle, std::move(listener));
    return m_nextListenerHandle;
}

void AppController::removeListener(int handle) {
    std::erase_if(m_listeners, [handle](const auto& entry) { return entry.first == handle; });
}

void AppController::notifyListeners() {
    if (m_disposed) return;
    // A listener may remove itself while being called; walk a copy.
    const auto listeners = m_listeners;
    // Since the copy is walked, a listener removed during the round is still called in it, and one
    // added during the round waits for the next.
    for (const auto& [handle, listener] : listeners) listener();
    if (m_trackRowStatesStale) {
        // Cleared before the report, so a change that raises the flag meanwhile is kept for the
        // next notification.
        m_trackRowStatesStale = false;
        _reportTrackRowStates();
    }
    for (AreaState* area : m_areas) area->refresh();
    _keepSession();
}

// The values returned for a row must stay in the order of the role names. Records are cast to
// Track without a check, so only lists of tracks may be passed.
void AppController::followTrackRowState(RecordListModel* tracks) {
    tracks->setRowState({QByteArrayLiteral("savedInVault"), QByteArrayLiteral("download")},
                        [this](const void* record) {
                            const Track& track = *static_cast<const Track*>(record);
                            const QString videoId = plainVideoId(track);
                            const std::optional<DownloadTaskItem> download =
                                videoId.isEmpty() ? std::nullopt : getDownloadTask(videoId);
                            // Three things count as saved: the track is itself the vault's copy,
                            // its download has completed, or the vault holds its video. The last
                            // also marks a search result whose video was stored earlier.
                            const bool saved = track.source() == TrackSource::Vault ||
                                               (download && download->status() == DownloadStatus::Completed) ||
                                               (!videoId.isEmpty() && isVideoDownloadedInVault(videoId));
                            return QVariantList{saved, download ? QVariant::fromValue(*download) : QVariant()};
                        });
    m_trackLists.append(tracks);
}

// Compares the present downloads and vault ids with those of the previous report, and reports only
// rows whose video differs. A task counts as changed when it is new, has other contents or is
// gone; the second loop finds the ones that are gone.
void AppController::_reportTrackRowStates() {
    QHash<QString, DownloadTaskItem> tasks;
    for (const auto& [videoId, task] : m_downloadTasks) tasks.insert(videoId, task);
    QSet<QString> changedTasks;
    for (auto task = tasks.cbegin(); task != tasks.cend(); ++task) {
        const auto before = m_rowStateTasks.constFind(task.key());
        if (before == m_rowStateTasks.cend() || !sameRecord(*before, *task)) changedTasks.insert(task.key());
    }
    for (auto before = m_rowStateTasks.cbegin(); before != m_rowStateTasks.cend(); ++before) {
        if (!tasks.contains(before.key())) changedTasks.insert(before.key());
    }
    const QSet<QString>& vault = vaultVideoIds();
    // Ends as the ids found in just one of the two sets: with a and b before and b and c now, the
    // first subtraction leaves c and the union adds a.
    QSet<QString> changedVault = vault;
    changedVault.subtract(m_rowStateVaultIds);
    changedVault.unite(QSet<QString>(m_rowStateVaultIds).subtract(vault));
    // The new state is remembered even when nothing differs. The local task map is moved from here
    // and must not be read below.
    m_rowStateTasks = std::move(tasks);
    m_rowStateVaultIds = vault;
    if (changedTasks.isEmpty() && changedVault.isEmpty()) return;
    // Task ids are compared as they are spelled, vault ids only after trimming and lower-casing,
    // the form in which the vault set is kept.
    const auto concerned = [&](const void* record) {
        const QString videoId = plainVideoId(*static_cast<const Track*>(record));
        return changedTasks.contains(videoId) ||
               (!changedVault.isEmpty() && changedVault.contains(videoId.trimmed().toLower()));
    };
    for (RecordListModel* tracks : std::as_const(m_trackLists)) {
        // The entries are QPointers, so a list destroyed since it was registered reads as null and
        // is passed over.
        if (tracks) tracks->reportRowState(concerned);
    }
}

void AppController::dispose() {
    if (m_disposed) return;
    _cancelSleepTimer();
    m_sessionTick->stop();
    // Saved while the player and the state are still whole. Without marks the previous session was
    // never restored, and saving now would put this run's unfinished state over it.
    if (m_savedMarks) m_sessionWriter->saveLast(_session());
    // Cut before the release, so nothing the player reports while shutting down reaches the
    // controller. Clearing each entry also brings the subscription count to zero.
    for (auto& subscription : m_playerSubscriptions) {
        if (subscription) QObject::disconnect(subscription);
        subscription = {};
    }
    // Marked first: a command the release cuts short must not notify anyone.
    m_disposed = true;
    // The coroutine takes ownership, so m_player is null from here on although the release may
    // still be running.
    if (m_player) detach(releasePlayer(std::move(m_player)), "player release");
    YouTubeAudioService::instance().dispose();
    m_listeners.clear();
}

// A Connection that was never made or has been disconnected tests false, so the result runs from 0
// to 7.
int AppController::activePlayerSubscriptionCount() const {
    return static_cast<int>(std::count_if(m_playerSubscriptions.begin(), m_playerSubscriptions.end(),
                                          [](const QMetaObject::Connection& c) { return bool(c); }));
}

// The controller can be destroyed during any wait, so each one is followed by a check before a
// member is touched again. A new step needs the same check after its own wait.
QCoro::Task<> AppController::_init() {
    QPointer<AppController> self(this);
    _setupAudioListeners();
    // Everything after the subscriptions happens once the constructor has returned,
    // so a new controller always starts from its construction values.
    if (!co_await _delay(std::chrono::milliseconds(0))) co_return;
    co_await _loadEqualizerSettings();
    if (!self) co_return;
    co_await _loadLibraryPreferences();
    if (!self) co_return;
    // The engine may still be starting: the sound settings wait for it, the library does not.
    QCoro::Task<> applyingEqualizer = _applyEqualizerToPlayer();
    const bool libraryRead = co_await _refreshLibraryAtStartup();
    if (!self) co_return;
    // The task has been running since it was created; this waits only for what is left of it, so
    // the session is restored after the sound settings were applied.
    co_await std::move(applyingEqualizer);
    if (!self) co_return;
    // Without the library no saved record could be checked; the session stays saved for a later start.
    if (libraryRead) co_await _restoreSession();
    if (!self) co_return;
    m_startupFinished = true;
    // Both run on their own from here, so neither a long indexing nor a slow network holds up the
    // end of start-up.
    detach(_followWatchedFolders(), "watched folders");
    detach(checkForUpdates(), "update check");
}

// The revision is one of the session marks, which is how a replaced queue is noticed without
// comparing tracks. Nobody is notified here; that is left to the caller.
void AppController::replaceQueue(QList<Track> tracks) {
    m_queue = std::move(tracks);
    ++m_queueRevision;
    m_queueModel->replace(m_queue);
}

// The index must lie within the list. The counts and the vault check read the old track, so they
// have to come before the assignment.
void AppController::replaceLibraryTrackAt(qsizetype index, Track track) {
    // The search shares the list; letting it go first keeps the change in place.
    m_librarySearch.reset();
    // Counts already made are adjusted instead of made again: a device track that becomes a vault
    // track gives device -1 and vault +1, and an unchanged source cancels out. Counts not made yet
    // stay unset until they are read.
    if (m_sourceCounts) {
        for (const auto& [source, step] :
             {std::pair(m_libraryTracks.at(index).source(), -1), std::pair(track.source(), 1)}) {
            if (source == TrackSource::Vault)
                m_sourceCounts->vault += step;
            else if (source == TrackSource::Device)
                m_sourceCounts->device += step;
        }
    }
    // The id set is gathered from vault tracks only, so it stays valid when neither the old nor
    // the new track is one.
    if (m_libraryTracks.at(index).source() == TrackSource::Vault || track.source() == TrackSource::Vault)
        m_vaultVideoIds.reset();
    m_libraryTracks[index] = std::move(track);
    ++m_libraryRevision;
    m_libraryTracksModel->replace(m_libraryTracks);
}

// With a whole new list no cached value can be carried over, so the search, the counts and the
// vault ids are all dropped and built again when next asked for.
void AppController::replaceLibraryTracks(QList<Track> tracks) {
    m_libraryTracks = std::move(tracks);
    m_librarySearch.reset();
    m_sourceCounts.reset();
    m_vaultVideoIds.reset();
    ++m_libraryRevision;
    m_libraryTracksModel->replace(m_libraryTracks);
}

QVariant AppController::youtubeSearchErrorValue() const { return optionalValue(m_youtubeSearchError); }
QVariant AppController::playbackErrorValue() const { return optionalValue(m_playbackError); }
QVariant AppController::updateStatusMessageValue() const { return optionalValue(m_updateStatusMessage); }
QVariant AppController::updateInfoValue() const { return optionalValue(m_updateInfo); }
// Whole seconds as a number, so a minute and a half gives 90. With no time set the value is
// invalid, not 0.
QVariant AppController::sleepTimerRemainingValue() const {
    return m_sleepTimerRemaining ? QVariant::fromValue(qint64(m_sleepTimerRemaining->count())) : QVariant();
}

} // namespace velmora
