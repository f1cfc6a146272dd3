#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

namespace velmora::testing {

// What a QML test cannot arrange through the screens' own operations: a long
// library, an engine position report, a library file that refuses a write,
// an error or an update offer as the controller would hold them.
class StateTestDriver : public QObject {
    Q_OBJECT
public:
    // Whether the root view controller has finished starting (the library
    // load among it), so that nothing the test arranges is replaced by it.
    Q_INVOKABLE bool startupFinished() const;
    // Start-up is over and the update check it ends with has answered, so
    // that check's banner cannot come and go under what a test does next.
    Q_INVOKABLE bool startUpSettled() const;
    // Puts this many tracks in the root view controller's library.
    Q_INVOKABLE void fillLibrary(int count);
    // The engine reports a new playback position.
    Q_INVOKABLE void reportPosition(int milliseconds);
    // The engine reports the media's length.
    Q_INVOKABLE void reportDuration(int milliseconds);
    // The engine reports that it buffers, or has stopped buffering.
    Q_INVOKABLE void reportBuffering(bool buffering);
    // The running sleep timer counts down this many seconds at once.
    Q_INVOKABLE void passSleepTimerSeconds(int seconds);
    // The engine reports that it plays or pauses.
    Q_INVOKABLE void reportPlaying(bool playing);
    // Engine commands that begin with this text ("open ") wait until released.
    Q_INVOKABLE void holdPlayerCommands(const QString& prefix);
    Q_INVOKABLE void releasePlayerCommands();
    // Moves the playlists table away behind the database service's back, so
    // playlist writes fail, or puts it back.
    Q_INVOKABLE void setPlaylistStoreBroken(bool broken);

    // A file that exists, with this name, for tracks that are to be played.
    Q_INVOKABLE QString mediaFile(const QString& name);
    // A picture file of this size (PNG), for covers.
    Q_INVOKABLE QString pictureFile(const QString& name, int width, int height);
    // A track record from the fields given (names as on the record; the
    // source as a number); fields left out keep a track's defaults.
    Q_INVOKABLE QVariant makeTrack(const QVariantMap& fields) const;
    // The library becomes these track records.
    Q_INVOKABLE void setLibraryTracks(const QVariantList& tracks);
    // The stored library becomes these track records, as if scanned or
    // downloaded: the database rows are replaced and the library reloaded.
    Q_INVOKABLE void storeLibraryTracks(const QVariantList& tracks);
    // The queue becomes these tracks with this current entry, without a play request.
    Q_INVOKABLE void setQueue(const QVariantList& tracks, int currentIndex);
    // Whether the engine says it plays, without anything loaded.
    Q_INVOKABLE void setPlaying(bool playing);
    // An empty text clears the error.
    Q_INVOKABLE void setPlaybackError(const QString& message);
    // Keys: version (left out: no update offered), releaseNotes, isUpdating,
    // progress, statusMessage (left out: none).
    Q_INVOKABLE void setUpdateState(const QVariantMap& state);
    // The download task of a video: its progress (0 to 1) and status (a number).
    Q_INVOKABLE void setDownloadTask(const QString& videoId, double progress, int status);
    // A download task with every field shown (keys as on the record; the
    // status as a number), put in place of the task of its video.
    Q_INVOKABLE void putDownloadTask(const QVariantMap& fields);
    // Forgets every download task.
    Q_INVOKABLE void clearDownloadTasks();
    // Keys: results (track records), isSearching, error (left out: none), lastQuery.
    Q_INVOKABLE void setSearchState(const QVariantMap& state);
    // Whether a device scan runs and how many files it has published.
    Q_INVOKABLE void setScanState(bool scanning, int indexed);
    // The system's file and folder dialogs answer these from now on (empty:
    // the user cancels), and the library file refuses writes or takes them again.
    Q_INVOKABLE void answerPickers(const QString& folder, const QStringList& files);
    Q_INVOKABLE void setTrackStoreBroken(bool broken);
    // A folder of this run holding empty files with these names; its path.
    Q_INVOKABLE QString musicFolder(const QString& name, const QStringList& files);

private:
    QTemporaryDir m_media;
};

} // namespace velmora::testing
