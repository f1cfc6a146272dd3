#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QPointer>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include "controller/app_controller.h"

namespace velmora::desktop {

// Playback to media-control clients (media keys, desktop widgets). Every
// method is one of the controller's own operations, so fades, the queue and
// the failure rules hold as they do for the buttons. Clients hear of a change
// only for what changed, never for the position moving on; a jump of the
// position is announced with Seeked.
class MprisPlayer : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QString LoopStatus READ loopStatus WRITE setLoopStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool Shuffle READ shuffle WRITE setShuffle)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    MprisPlayer(QObject* published, QDBusConnection bus, AppController& controller);
    ~MprisPlayer() override;

    QString playbackStatus() const;
    QString loopStatus() const;
    void setLoopStatus(const QString& status);
    // Playback runs at its own speed only.
    double rate() const { return 1.0; }
    void setRate(double) {}
    bool shuffle() const;
    void setShuffle(bool shuffle);
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double volume);
    // Microseconds.
    qlonglong position() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;
    bool canControl() const { return true; }

public Q_SLOTS:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong offset);
    void SetPosition(const QDBusObjectPath& trackId, qlonglong position);
    // Files that one client opens one after another make one queue: the first
    // replaces the queue and plays, the ones that follow are queued after it,
    // until anything else is played. That is how a second start of the program
    // hands over its files.
    void OpenUri(const QString& uri, const QDBusMessage& message);

Q_SIGNALS:
    void Seeked(qlonglong position);

private:
    // Everything clients are told about when it changes (the position is not).
    QVariantMap announcedProperties() const;
    void controllerChanged();
    void announceChanges();
    void noticeJump();
    QCoro::Task<> stop();
    QCoro::Task<> seekTo(qint64 positionMs);
    void announceJump(qint64 positionMs);
    bool hasCurrentTrack() const;

    QDBusConnection m_bus;
    QPointer<AppController> m_controller;
    int m_listener = 0;
    QVariantMap m_announced;
    // Stop pauses at the start of the track; the track counts as stopped until it plays again.
    bool m_stopped = false;
    QDBusObjectPath m_stoppedTrack;
    bool m_wasPlaying = false;
    // Where the position was last seen, to tell a jump from playback moving on.
    QDBusObjectPath m_seenTrack;
    qint64 m_seenPositionMs = 0;
    bool m_seenPlaying = false;
    QElapsedTimer m_sinceSeen;
    int m_jumpsAnnounced = 0;
    // The client whose files are being queued, and the play request its first file made.
    QString m_openingClient;
    int m_openingPlayRequest = -1;
};

} // namespace velmora::desktop
