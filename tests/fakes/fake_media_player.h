#pragma once

#include <QMap>
#include <QSet>
#include <QStringList>

#include "playback/media_player.h"

namespace velmora::testing {

// A scripted engine for controller tests: it records every command it is
// given, fails the media it was told to fail, and reports events on demand.
class FakeMediaPlayer final : public MediaPlayer {
    Q_OBJECT
public:
    Q_SIGNAL void heldReleased();

    explicit FakeMediaPlayer(QObject* parent = nullptr) : MediaPlayer(parent) {}

    QCoro::Task<> open(QString media) override;
    // Recorded as "open <media>" followed by "paused at <ms>".
    QCoro::Task<> openPaused(QString media, Position start) override;
    QCoro::Task<> play() override;
    QCoro::Task<> pause() override;
    QCoro::Task<> stop() override;
    QCoro::Task<> seek(Position position) override;
    QCoro::Task<> setVolume(double percent) override;
    QCoro::Task<> setEngineProperty(QString name, QString value) override;
    bool isPlaying() const override { return m_playing; }
    bool isCompleted() const override { return m_completed; }
    QCoro::Task<> dispose() override;

    // Opening this media throws a MediaError with the message.
    void failOpening(const QString& media, const QString& message) { m_failures.insert(media, message); }
    // Opening this media throws the no-sound-output error, as an engine without a device does.
    void failOpeningForNoSound(const QString& media) { m_noSound.insert(media); }
    // Opening this media never completes.
    void hangOpening(const QString& media) { m_hanging.insert(media); }
    // Commands that begin with this text ("stop", "open <media>", "vid") wait
    // until releaseHeld(); a held opening that is set to fail fails then.
    void hold(const QString& commandPrefix) { m_held << commandPrefix; }
    void releaseHeld();
    // Held commands released but not yet answered, or still held.
    int waitingCommands() const { return m_waitingCommands; }

    void reportPlaying(bool playing);
    void reportCompleted(bool completed);

    QStringList commands; // "open <media>", "play", "volume 85" …
    // Seeks are refused, as by an engine with nothing open.
    bool refusesSeeking = false;
    bool disposed = false;

private:
    // Records the command, then waits while it is held.
    QCoro::Task<> take(QString command);
    // The opening as scripted: held, hanging or failing media behave so here.
    QCoro::Task<> load(QString media);

    QMap<QString, QString> m_failures;
    QSet<QString> m_noSound;
    QSet<QString> m_hanging;
    QStringList m_held;
    bool m_playing = false;
    bool m_completed = false;
    int m_waitingCommands = 0;
};

} // namespace velmora::testing
