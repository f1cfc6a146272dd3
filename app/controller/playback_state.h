#pragma once

#include <QVariant>
#include <QtQmlIntegration>

#include "controller/area_state.h"
#include "records/enums.h"

namespace velmora {

// What is playing and how: the transport, volume and the sleep timer.
class PlaybackState : public velmora::AreaState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through the controller")
    Q_PROPERTY(QVariant currentTrack READ currentTrack NOTIFY currentTrackChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(bool isBuffering READ isBuffering NOTIFY isBufferingChanged)
    Q_PROPERTY(bool isLoadingTrack READ isLoadingTrack NOTIFY isLoadingTrackChanged)
    // Milliseconds, as JavaScript numbers: QML's tools know no 64-bit integer,
    // and a double holds any length exactly.
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY isMutedChanged)
    Q_PROPERTY(QVariant playbackError READ playbackError NOTIFY playbackErrorChanged)
    Q_PROPERTY(velmora::LoopMode loopMode READ loopMode NOTIFY loopModeChanged)
    Q_PROPERTY(bool shuffleEnabled READ shuffleEnabled NOTIFY shuffleEnabledChanged)
    Q_PROPERTY(
        QVariant sleepTimerRemainingSeconds READ sleepTimerRemainingSeconds NOTIFY sleepTimerRemainingSecondsChanged)
    Q_PROPERTY(int playRequestCount READ playRequestCount NOTIFY playRequestCountChanged)

public:
    PlaybackState(AppController& controller, QObject* parent);

    QVariant currentTrack() const;
    int currentIndex() const;
    bool isPlaying() const;
    bool isBuffering() const;
    bool isLoadingTrack() const;
    double position() const;
    double duration() const;
    double volume() const;
    bool isMuted() const;
    QVariant playbackError() const;
    LoopMode loopMode() const;
    bool shuffleEnabled() const;
    QVariant sleepTimerRemainingSeconds() const;
    int playRequestCount() const;

    // `tracks` is a list model of tracks or an array of track records; it
    // becomes the queue, starting at `track`.
    Q_INVOKABLE void playTrack(const QVariant& track, const QVariant& tracks);
    Q_INVOKABLE void playTrackAt(int index);
    Q_INVOKABLE void togglePlayPause();
    Q_INVOKABLE void skipNext();
    Q_INVOKABLE void skipPrevious();
    Q_INVOKABLE void seek(double positionMs);
    Q_INVOKABLE void toggleShuffle();
    Q_INVOKABLE void cycleLoopMode();
    Q_INVOKABLE void setVolume(double volume);
    Q_INVOKABLE void increaseVolume();
    Q_INVOKABLE void decreaseVolume();
    Q_INVOKABLE void toggleMute();
    // Minutes until playback pauses; zero or less cancels the timer.
    Q_INVOKABLE void setSleepTimer(int minutes);

Q_SIGNALS:
    void currentTrackChanged();
    void currentIndexChanged();
    void isPlayingChanged();
    void isBufferingChanged();
    void isLoadingTrackChanged();
    void positionChanged();
    void durationChanged();
    void volumeChanged();
    void isMutedChanged();
    void playbackErrorChanged();
    void loopModeChanged();
    void shuffleEnabledChanged();
    void sleepTimerRemainingSecondsChanged();
    void playRequestCountChanged();
};

} // namespace velmora
