#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QPromise>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QtQmlIntegration>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "playback/media_player.h"
#include "video/video_output.h"
#include "records/download_task_item.h"
#include "records/enums.h"
#include "records/library_filter.h"
#include "records/playback_session.h"
#include "records/playlist_model.h"
#include "controller/record_list_model.h"
#include "records/track.h"
#include "controller/app_services.h"
#include "controller/controller_timing.h"
#include "library/device/library_preferences.h"
#include "update/app_update_info.h"
#include "sound/sound_settings_store.h"
#include "sound/sound_settings_writer.h"
#include "sound/equalizer_settings.h"

Q_MOC_INCLUDE("controller/playback_state.h")
Q_MOC_INCLUDE("controller/queue_state.h")
Q_MOC_INCLUDE("controller/library_state.h")
Q_MOC_INCLUDE("controller/storage_state.h")
Q_MOC_INCLUDE("controller/youtube_state.h")
Q_MOC_INCLUDE("controller/downloads_state.h")
Q_MOC_INCLUDE("controller/sound_state.h")
Q_MOC_INCLUDE("controller/video_state.h")
Q_MOC_INCLUDE("controller/update_state.h")

namespace velmora {

class AreaState;
class DeviceIndexer;
class PlaybackSessionWriter;
class WatchedFolderMonitor;
class LooseFileWatch;
class PlaybackState;
class QueueState;
class LibraryState;
class StorageState;
class YouTubeState;
class DownloadsState;
class SoundState;
class VideoState;
class UpdateState;

// The whole state of the running application. Screens reach it through
// AppScope, read it through its area objects and call their operations without
// waiting; every change ends with notifyListeners(), which calls the
// registered C++ listeners and has each area announce what changed in it.
// Lists reach QML as models that change only when the list itself is replaced.
class AppController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The controller is created by the root view")

    // The state by area, each property with its own change signal: what the screens bind to.
    Q_PROPERTY(velmora::PlaybackState* playback READ playback CONSTANT)
    Q_PROPERTY(velmora::QueueState* queueState READ queueState CONSTANT)
    Q_PROPERTY(velmora::LibraryState* library READ library CONSTANT)
    Q_PROPERTY(velmora::StorageState* storage READ storage CONSTANT)
    Q_PROPERTY(velmora::YouTubeState* youtube READ youtube CONSTANT)
    Q_PROPERTY(velmora::DownloadsState* downloads READ downloads CONSTANT)
    Q_PROPERTY(velmora::SoundState* sound READ sound CONSTANT)
    Q_PROPERTY(velmora::VideoState* video READ video CONSTANT)
    Q_PROPERTY(velmora::UpdateState* update READ update CONSTANT)

public:
    using Listener = std::function<void()>;
    using TimeSpan = std::chrono::milliseconds;
    using StreamUriResolver = std::function<QCoro::Task<QString>(QString videoId, bool audioOnly)>;

    static inline const QString kNoSoundOutputMessage = QStringLiteral(
        "No se detectó ninguna salida de audio activa en tu PC (bocinas, audífonos o Bluetooth). "
        "Conecta un dispositivo de sonido e intenta de nuevo.");
    static inline const QString kEngineUnavailableMessage = QStringLiteral(
        "No se pudo iniciar el motor de reproducción (libmpv), así que no se puede reproducir nada. "
        "Instala libmpv y vuelve a abrir Velmora; tu biblioteca sigue disponible.");
    static constexpr int kFailureLimit = 3;
    static inline const QString kUnreadableSessionMessage = QStringLiteral(
        "No se pudo recuperar tu última sesión de reproducción, así que empiezas con la cola vacía.");

    explicit AppController(std::unique_ptr<MediaPlayer> player, AppServices services = AppServices::standard(),
                           QObject* parent = nullptr);
    ~AppController() override;

    // Gives a list of tracks the roles "savedInVault" (a vault copy, or a
    // finished download, exists) and "download" (the download task of the
    // track's video, or null), kept up to date row by row.
    void followTrackRowState(RecordListModel* tracks);

    // Change notification: listeners run synchronously, in registration order.
    int addListener(Listener listener);
    void removeListener(int handle);
    void notifyListeners();

    // Ends the run: the sleep timer and the player subscriptions are cancelled,
    // the player released and the listeners dropped. Nothing may be called after.
    void dispose();

    PlaybackState* playback() const { return m_playbackState; }
    QueueState* queueState() const { return m_queueState; }
    LibraryState* library() const { return m_libraryState; }
    StorageState* storage() const { return m_storageState; }
    YouTubeState* youtube() const { return m_youtubeState; }
    DownloadsState* downloads() const { return m_downloadsState; }
    SoundState* sound() const { return m_soundState; }
    VideoState* video() const { return m_videoState; }
    UpdateState* update() const { return m_updateState; }

    // --- state (read-only outside the controller) ---
    MediaPlayer* player() const { return m_player.get(); }
    VideoOutput* videoController() const { return m_videoController; }
    VideoDisplayMode videoDisplayMode() const { return m_videoDisplayMode; }
    bool currentStreamHasVideo() const { return m_currentStreamHasVideo; }
    const QList<Track>& libraryTracks() const { return m_libraryTracks; }
    const QList<PlaylistModel>& playlists() const { return m_playlists; }
    QStringList watchedFolders() const { return m_watchedFolders; }
    LibraryFilter libraryFilter() const { return m_libraryFilter; }
    QString librarySearchQuery() const { return m_librarySearchQuery; }
    qint64 vaultSizeBytes() const { return m_vaultSizeBytes; }
    QString vaultPath() const { return m_vaultPath; }
    // Where the library database lives, as the system writes paths.
    QString libraryFilePath() const;
    // True while any scan or import runs; they may overlap.
    bool isScanningDevice() const { return m_scansRunning > 0; }
    // Whether indexing reads the files' tags and pictures (a preference).
    bool readFileTags() const { return m_readFileTags; }
    // Files stored so far by the running scan or import, as last published:
    // at most once per scanCountInterval, so a fast scan does not flood the window.
    int scanIndexedCount() const { return m_scanIndexedCount; }
    const QList<Track>& youtubeResults() const { return m_youtubeResults; }
    bool isSearchingYouTube() const { return m_isSearchingYouTube; }
    const std::optional<QString>& youtubeSearchError() const { return m_youtubeSearchError; }
    QString lastYouTubeQuery() const { return m_lastYouTubeQuery; }
    // Why the last failed search could not use yt-dlp, when that was the
    // program's own fault; none otherwise.
    const std::optional<QString>& youtubeSearchNotice() const { return m_youtubeSearchNotice; }
    // In insertion order, keyed by plain video id.
    const std::vector<std::pair<QString, DownloadTaskItem>>& downloadTasks() const { return m_downloadTasks; }
    const QList<Track>& queue() const { return m_queue; }
    std::optional<Track> currentTrack() const;
    int currentIndex() const { return m_currentIndex; }
    bool isPlaying() const { return m_isPlaying; }
    bool isBuffering() const { return m_isBuffering; }
    TimeSpan position() const { return m_position; }
    TimeSpan duration() const { return m_duration; }
    qint64 positionMs() const { return m_position.count(); }
    qint64 durationMs() const { return m_duration.count(); }
    double volume() const { return m_volume; }
    bool isMuted() const { return m_isMuted; }
    double volumeBeforeMute() const { return m_volumeBeforeMute; }
    QString eqPresetName() const { return m_sound.eqPresetName; }
    bool shuffleEnabled() const { return m_shuffleEnabled; }
    LoopMode loopMode() const { return m_loopMode; }
    const std::optional<QString>& playbackError() const { return m_playbackError; }
    bool eqActive() const { return m_sound.eqActive; }
    double preampGain() const { return m_sound.preampGain; }
    double bassGain() const { return m_sound.bassGain; }
    double midGain() const { return m_sound.midGain; }
    double driverGain() const { return m_sound.driverGain; }
    double trebleGain() const { return m_sound.trebleGain; }
    bool autoConsole() const { return m_sound.autoConsole; }
    bool autoGainEnhancer() const { return m_sound.autoGainEnhancer; }
    bool autoBass() const { return m_sound.autoBass; }
    bool autoClarity() const { return m_sound.autoClarity; }
    bool chucheroFilter() const { return m_sound.chucheroFilter; }
    bool bassBlastMode() const { return m_sound.bassBlastMode; }
    bool vocalPunchMode() const { return m_sound.vocalPunchMode; }
    bool tweeterAirMode() const { return m_sound.tweeterAirMode; }
    int zoomDiModel() const { return m_sound.zoomDiModel; }
    double zoomSubDepth() const { return m_sound.zoomSubDepth; }
    double zoomDrive() const { return m_sound.zoomDrive; }
    bool zoomBassContour() const { return m_sound.zoomBassContour; }
    bool zoomBassSustain() const { return m_sound.zoomBassSustain; }
    bool tamboraPunch() const { return m_sound.tamboraPunch; }
    double tamboraPaloGain() const { return m_sound.tamboraPaloGain; }
    double tamboraGolpeGain() const { return m_sound.tamboraGolpeGain; }
    bool tamboraAntiMud() const { return m_sound.tamboraAntiMud; }
    bool tamboraSnap() const { return m_sound.tamboraSnap; }
    bool hasSleepTimer() const { return m_sleepTimer != nullptr; }
    const std::optional<std::chrono::seconds>& sleepTimerRemaining() const { return m_sleepTimerRemaining; }
    const std::optional<AppUpdateInfo>& updateInfo() const { return m_updateInfo; }
    bool isCheckingForUpdates() const { return m_isCheckingForUpdates; }
    bool isUpdating() const { return m_isUpdating; }
    double updateProgress() const { return m_updateProgress; }
    const std::optional<QString>& updateStatusMessage() const { return m_updateStatusMessage; }
    bool isLoadingTrack() const { return m_isLoadingTrack; }
    int consecutiveFailures() const { return m_consecutiveFailures; }
    QDateTime lastCompletionAt() const { return m_lastCompletionAt; }
    int playRequestCount() const { return m_playRequestCount; }
    int loadGeneration() const { return m_loadGeneration; }
    const EqualizerSettings& soundSettings() const { return m_sound; }
    // Which of the seven player subscriptions exist, in field order.
    int activePlayerSubscriptionCount() const;

    // The lists as models for the screens; each reports only the rows that changed.
    RecordListModel* libraryTracksModel() const { return m_libraryTracksModel; }
    RecordListModel* playlistsModel() const { return m_playlistsModel; }
    RecordListModel* youtubeResultsModel() const { return m_youtubeResultsModel; }
    RecordListModel* downloadTasksModel() const { return m_downloadTasksModel; }
    RecordListModel* queueModel() const { return m_queueModel; }
    int libraryRevision() const { return m_libraryRevision; }

    // Where stream addresses come from, and how long playback waits; tests replace them.
    void setStreamUriResolver(StreamUriResolver resolver) { m_resolveStreamUri = std::move(resolver); }
    void setTiming(const ControllerTiming& timing);

    // --- queue and transport ---
    QCoro::Task<> playTrack(Track track, QList<Track> tracks);
    QCoro::Task<> playTrackAt(int index);
    QCoro::Task<> togglePlayPause();
    QCoro::Task<> skipNext();
    QCoro::Task<> skipPrevious();
    QCoro::Task<> seek(TimeSpan position);
    void toggleShuffle();
    void cycleLoopMode();
    void addToQueue(const Track& track);
    void removeFromQueueAt(int index);
    void clearQueue();

    // --- volume, fades, sleep timer ---
    double effectiveVolume() const;
    QCoro::Task<> setVolume(double volume);
    QCoro::Task<> increaseVolume();
    QCoro::Task<> decreaseVolume();
    QCoro::Task<> toggleMute();
    QCoro::Task<> playSmoothly();
    QCoro::Task<> pauseSmoothly();
    void setSleepTimer(std::optional<std::chrono::seconds> duration);

    // --- library, favourites, playlists, vault and device folders ---
    QList<Track> filteredLibraryTracks() const;
    void setLibraryFilter(LibraryFilter filter);
    void setLibrarySearchQuery(const QString& query);
    QCoro::Task<> toggleFavorite(Track track);
    QCoro::Task<> createPlaylist(QString name, QString description);
    QCoro::Task<> addTrackToPlaylist(QString playlistId, Track track);
    QList<Track> getTracksForPlaylist(const PlaylistModel& playlist) const;
    QCoro::Task<> deletePlaylist(QString playlistId);
    int vaultTrackCount() const;
    int deviceTrackCount() const;
    QString formattedVaultSize() const;
    QCoro::Task<int> exportVaultBackup();
    QCoro::Task<> refreshLibraryAndStorage();
    QCoro::Task<int> rescanAllDeviceFolders();
    QCoro::Task<int> importFilesFromDevice(bool copyToVault);
    QCoro::Task<int> addAndScanDeviceFolder();
    QCoro::Task<> removeWatchedFolder(QString path);
    QCoro::Task<> deleteTrackFromLibrary(Track track);
    // Keeps the preference; every device file is read again at the next scan,
    // so the library follows the choice there.
    QCoro::Task<> setReadFileTags(bool read);

    // --- YouTube search and downloads into the vault ---
    QCoro::Task<> searchYouTube(QString query);
    QCoro::Task<std::optional<Track>> downloadYouTubeTrackToVault(Track track);
    std::optional<DownloadTaskItem> getDownloadTask(const QString& videoId) const;
    // Every task of this run, newest first, whatever its status.
    QList<DownloadTaskItem> activeDownloads() const;

    // --- sound settings ---
    QCoro::Task<> setBassGain(double gain);
    QCoro::Task<> setMidGain(double gain);
    QCoro::Task<> setDriverGain(double gain);
    QCoro::Task<> setTrebleGain(double gain);
    QCoro::Task<> setPreampGain(double gain);
    QCoro::Task<> setTamboraGolpeGain(double gain);
    QCoro::Task<> setTamboraPaloGain(double gain);
    QCoro::Task<> setZoomSubDepth(double depth);
    QCoro::Task<> setZoomDrive(double drive);
    QCoro::Task<> setZoomDiModel(int model);
    QCoro::Task<> toggleEqActive();
    QCoro::Task<> toggleAutoConsole();
    QCoro::Task<> toggleAutoGainEnhancer();
    QCoro::Task<> toggleChucheroFilter();
    QCoro::Task<> toggleBassBlastMode();
    QCoro::Task<> toggleVocalPunchMode();
    QCoro::Task<> toggleTweeterAirMode();
    QCoro::Task<> toggleZoomBassContour();
    QCoro::Task<> toggleZoomBassSustain();
    QCoro::Task<> toggleTamboraPunch();
    QCoro::Task<> toggleTamboraAntiMud();
    QCoro::Task<> toggleTamboraSnap();
    QCoro::Task<> resetEqualizer();
    void setEqPreset(const QString& name);

    double effectiveBass() const;
    double effectiveMid() const;
    double effectiveDriver() const;
    double effectiveTreble() const;

    // --- video display modes ---
    bool hasVideo() const;
    bool isVideoDownloadedInVault(const std::optional<QString>& videoId) const;
    void setVideoMode(VideoDisplayMode mode);
    void cycleVideoMode();
    void toggleFullscreen();
    // Reopens the current track from its stream with picture, where it was.
    // A failure only clears the loading flags.
    QCoro::Task<> switchCurrentTrackToVideoStream();

    // --- update check and self-update ---
    QCoro::Task<> checkForUpdates(bool notifyIfLatest = false);
    QCoro::Task<> triggerAutoUpdate();
    void dismissUpdate();

private:
    // Lets controller tests arrange state that only later subsystems would fill.
    friend struct ControllerTestAccess;

    // Start-up sequence; each step's failure ends it there.
    QCoro::Task<> _init();
    void _setupAudioListeners();
    QCoro::Task<> _loadEqualizerSettings();
    QCoro::Task<> _saveEqualizerSettings();
    // Changes sound fields, then applies them, saves the whole set and notifies once.
    QCoro::Task<> _changeSound(std::function<void(EqualizerSettings&)> change);
    QCoro::Task<> _applyEqualizerToPlayer();
    // One write of volume, picture track and chain to the engine; finishes
    // `written` (when given) after it, then starts the write that waits, if any.
    QCoro::Task<> _writeEqualizer(std::unique_ptr<QPromise<void>> written);
    QCoro::Task<> _applyEqualizerSteps();
    QCoro::Task<> _loadAndPlayCurrentTrack();
    // Opens the current track, playing, or held paused at `pausedAt` when given;
    // true once it is open and this load is still the latest.
    QCoro::Task<bool> _loadCurrentTrack(std::optional<TimeSpan> pausedAt);
    QCoro::Task<> _openMedia(QString media, std::optional<TimeSpan> pausedAt);
    // Both take the number of the load they serve and give way once a newer load began.
    QCoro::Task<bool> _openFromStreams(int load, QString videoId, bool preferVideoStream,
                                       std::optional<QString> fallbackFile, std::optional<TimeSpan> pausedAt);
    QCoro::Task<> _openStream(int load, QString videoId, bool audioOnly, std::optional<TimeSpan> pausedAt);
    void _handleLoadFailure(const Track& requested);
    // Whether the load of this number is the newest and the player still there.
    bool _isLatestLoad(int load) const;
    // Stores a changed track in the library database without waiting for it.
    void _storeTrackInLibrary(const Track& track);
    // A failure of the player itself rather than of the track: no skipping, nothing counted.
    void _showPlayerFailure(const QString& message);
    void _scheduleFailureSkip();
    enum class FailureCount { reset, keep };
    QCoro::Task<> _playAt(int index, FailureCount failures);
    QCoro::Task<> _skipNext(FailureCount failures);
    QCoro::Task<> _handleTrackCompleted();
    // The start-up load of the library; a library file that cannot be read is
    // reported in the window, and start-up goes on without it. True when read.
    QCoro::Task<bool> _refreshLibraryAtStartup();
    // The session the last run saved, taken up paused once the library is
    // known; saving starts after it, so an empty start never replaces it.
    QCoro::Task<> _restoreSession();
    void _takeSession(PlaybackSession session, bool withQueue);
    // Opens the restored current track where it was, then resumes it with the usual fade.
    // Reached through playSmoothly, so every way of resuming takes it.
    QCoro::Task<> _resumeRestoredTrack();
    PlaybackSession _session() const;
    // Saves the session when what it holds, or whether it plays, has changed.
    void _keepSession();
    // Marks a device scan as running around one scanning operation of the
    // vault service, which is handed what to call for each file it stores.
    QCoro::Task<int> _runScan(std::function<QCoro::Task<QList<Track>>(std::function<void(int)> onStored)> operation);
    void _countScannedRows(int stored);
    void _publishScanCount();
    // The watched folders as the library left them, indexed again in the
    // background; their changes are followed from the library's first load on.
    QCoro::Task<> _followWatchedFolders();
    QCoro::Task<> _loadLibraryPreferences();
    // Indexes a watched folder whose files changed; again a little later
    // when a file it met may still be being written.
    QCoro::Task<> _scanChangedFolder(QString folder);
    // Follows the device files outside the watched folders.
    void _watchLooseFiles();
    QCoro::Task<> _forgetDeletedFile(QString file);
    void _handleEngineError(const QString& message);
    void _handleDuration(TimeSpan duration);
    void _onSleepTimerTick();
    void _cancelSleepTimer();
    QCoro::Task<> _sendEngineVolume(double level);
    // True once the span has passed; false when the controller went first, and
    // then the code after the wait must return without touching the controller.
    QCoro::Task<bool> _delay(std::chrono::milliseconds span);

    void replaceQueue(QList<Track> tracks);
    // What a saved session is made of, but for the position: a change of any
    // of these is saved, the position only with them, after a seek and on the
    // periodic tick.
    struct SessionMarks {
        int queueRevision = 0;
        int seeks = 0;
        int currentIndex = -1;
        double volume = 0.0;
        bool isMuted = false;
        double volumeBeforeMute = 0.0;
        bool shuffleEnabled = false;
        LoopMode loopMode = LoopMode::Off;
        bool isPlaying = false;
        bool operator==(const SessionMarks&) const = default;
    };
    SessionMarks sessionMarks() const;
    void replaceLibraryTracks(QList<Track> tracks);
    // One changed record, changed in place: a long library is not copied for it.
    void replaceLibraryTrackAt(qsizetype index, Track track);

    QVariant youtubeSearchErrorValue() const;
    QVariant playbackErrorValue() const;
    QVariant sleepTimerRemainingValue() const;
    QVariant updateInfoValue() const;
    QVariant updateStatusMessageValue() const;

    std::unique_ptr<MediaPlayer> m_player;
    AppServices m_services;
    // Indexing of the user's folders and files, over the services above.
    std::unique_ptr<DeviceIndexer> m_indexer;
    // The track lists that show row state, whether the downloads or the
    // library changed since their rows were last brought up to date, and what
    // those rows were worked out from: each video's download task, and the
    // videos the vault holds.
    QList<QPointer<RecordListModel>> m_trackLists;
    bool m_trackRowStatesStale = false;
    QHash<QString, DownloadTaskItem> m_rowStateTasks;
    QSet<QString> m_rowStateVaultIds;
    EqualizerSettings m_sound;
    SoundSettingsStore m_soundStore;
    SoundSettingsWriter* m_soundWriter;
    // Whether a write of the sound settings to the engine is under way, and
    // the promise of the one write that then waits for it.
    bool m_writingEqualizer = false;
    std::unique_ptr<QPromise<void>> m_equalizerWaiting;
    ControllerTiming m_timing = standardTiming();
    StreamUriResolver m_resolveStreamUri;
    VideoOutput* m_videoController = nullptr;
    VideoDisplayMode m_videoDisplayMode = VideoDisplayMode::Preview;
    bool m_currentStreamHasVideo = false;
    QList<Track> m_libraryTracks;
    // Built on the first filtering after the library changes.
    mutable std::optional<LibrarySearch> m_librarySearch;
    struct SourceCounts {
        int vault = 0;
        int device = 0;
    };
    const SourceCounts& sourceCounts() const;
    // Counted on the first read after the library changes.
    mutable std::optional<SourceCounts> m_sourceCounts;
    // The plain video ids of the vault's tracks, trimmed and in lower case;
    // gathered on the first question after the vault's tracks change, so that
    // every row of a long list can ask without a walk through the library.
    mutable std::optional<QSet<QString>> m_vaultVideoIds;
    // The videos the vault holds, by lower-case id.
    const QSet<QString>& vaultVideoIds() const;
    // Reports the rows of the track lists whose video's download or vault copy changed.
    void _reportTrackRowStates();
    QList<PlaylistModel> m_playlists;
    QStringList m_watchedFolders;
    LibraryFilter m_libraryFilter = LibraryFilter::All;
    QString m_librarySearchQuery;
    qint64 m_vaultSizeBytes = 0;
    QString m_vaultPath;
    int m_scansRunning = 0;
    bool m_readFileTags = true;
    QString m_libraryPreferencesPath = LibraryPreferences::defaultFilePath();
    WatchedFolderMonitor* m_folderMonitor = nullptr;
    LooseFileWatch* m_looseFileWatch = nullptr;
    int m_scanIndexedCount = 0;
    int m_scanRowsStored = 0;
    QTimer* m_scanCountTimer = nullptr;
    QList<Track> m_youtubeResults;
    bool m_isSearchingYouTube = false;
    std::optional<QString> m_youtubeSearchError;
    QString m_lastYouTubeQuery;
    std::optional<QString> m_youtubeSearchNotice;
    std::vector<std::pair<QString, DownloadTaskItem>> m_downloadTasks;
    QList<Track> m_queue;
    // Counts replacements of the queue, so a changed queue is told from an unchanged one cheaply.
    int m_queueRevision = 0;
    // Counts seeks, so that the position a seek reports is saved with it.
    int m_seeks = 0;
    int m_currentIndex = -1;
    bool m_isPlaying = false;
    bool m_isBuffering = false;
    TimeSpan m_position{0};
    TimeSpan m_duration{0};
    double m_volume = 0.85;
    bool m_isMuted = false;
    double m_volumeBeforeMute = 0.85;
    bool m_shuffleEnabled = false;
    LoopMode m_loopMode = LoopMode::Off;
    std::optional<QString> m_playbackError;
    QTimer* m_sleepTimer = nullptr;
    std::optional<std::chrono::seconds> m_sleepTimerRemaining;
    // playing, buffering, position, duration, completed, error, tracks
    std::array<QMetaObject::Connection, 7> m_playerSubscriptions;
    std::optional<AppUpdateInfo> m_updateInfo;
    bool m_isCheckingForUpdates = false;
    bool m_isUpdating = false;
    double m_updateProgress = 0.0;
    std::optional<QString> m_updateStatusMessage;
    bool m_isLoadingTrack = false;
    int m_consecutiveFailures = 0;
    QDateTime m_lastCompletionAt{QDate(1970, 1, 1), QTime(0, 0), Qt::LocalTime};
    int m_playRequestCount = 0;
    int m_loadGeneration = 0;
    // Counts every opening of new media for the current track: loads and
    // switches to the video stream. A switch that is no longer the latest stops.
    int m_mediaRequests = 0;
    // Numbers the loads; only the latest one acts on the player and the state,
    // and a failure skip is void once a newer load began.
    int m_loadRequests = 0;
    // The latest load has not finished opening its media yet.
    bool m_loadIsOpening = false;
    // Where the user asked to go while the track was loading: the engine has
    // nothing to seek in yet, so the load seeks there once its media is open.
    std::optional<TimeSpan> m_seekAfterLoad;
    // Set while the current track is the restored one, not opened yet: where
    // it opens when played. The engine holds nothing until then.
    std::optional<TimeSpan> m_resumeAt;
    PlaybackSessionWriter* m_sessionWriter = nullptr;
    QTimer* m_sessionTick = nullptr;
    // What the saved session was last saved with; none until the saved session was restored.
    std::optional<SessionMarks> m_savedMarks;
    // The load whose failure was counted, and the one whose end was last handled.
    std::optional<int> m_failedLoad;
    std::optional<int> m_completedLoad;

    RecordList<Track>* m_libraryTracksModel;
    RecordList<PlaylistModel>* m_playlistsModel;
    RecordList<Track>* m_youtubeResultsModel;
    RecordList<DownloadTaskItem>* m_downloadTasksModel;
    RecordList<Track>* m_queueModel;
    // Counts replacements of the library list, so views over it know when to refilter.
    int m_libraryRevision = 0;

    PlaybackState* m_playbackState;
    QueueState* m_queueState;
    LibraryState* m_libraryState;
    StorageState* m_storageState;
    YouTubeState* m_youtubeState;
    DownloadsState* m_downloadsState;
    SoundState* m_soundState;
    VideoState* m_videoState;
    UpdateState* m_updateState;
    std::vector<AreaState*> m_areas;

    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextListenerHandle = 0;
    bool m_disposed = false;
    bool m_startupFinished = false;
};

} // namespace velmora
