/*
 * Plays the part of an engine without any media. Apart from dispose, commands pass through take(),
 * which logs them and may suspend them, and only then act on the playing state or throw as
 * scripted. State changes go out through the report methods, which the commands and the tests
 * share.
 */
#include "fakes/fake_media_player.h"

#include <algorithm>

#include <qcoro/qcorosignal.h>

#include "core/timed_wait.h"
#include "playback/media_error.h"

namespace velmora::testing {

QCoro::Task<> FakeMediaPlayer::open(QString media) {
    // A failed opening throws here, so the playing state stays as it was.
    co_await load(std::move(media));
    reportPlaying(true);
}

QCoro::Task<> FakeMediaPlayer::openPaused(QString media, Position start) {
    // A QCoro task runs at once up to its first suspension, so "open" is logged before "paused at"
    // even when the opening is held.
    QCoro::Task<> loading = load(std::move(media));
    commands << QStringLiteral("paused at %1").arg(start.count());
    co_await std::move(loading);
    reportPlaying(false);
    Q_EMIT positionChanged(start);
}

QCoro::Task<> FakeMediaPlayer::load(QString media) {
    co_await take(QStringLiteral("open ") + media);
    if (m_hanging.contains(media)) {
        // An engine that never answers, until it is released with the player.
        co_await timedWait(this, std::chrono::hours(24));
        throw MediaError(MediaError::Kind::failed, QStringLiteral("the engine was released"));
    }
    if (m_failures.contains(media)) throw MediaError(MediaError::Kind::failed, m_failures.value(media));
    if (m_noSound.contains(media)) throw MediaError(MediaError::Kind::noAudioOutput, QStringLiteral("no sound"));
    // Reset without a signal, so a later reportCompleted(true) counts as a change again.
    m_completed = false;
}

QCoro::Task<> FakeMediaPlayer::play() {
    co_await take(QStringLiteral("play"));
    reportPlaying(true);
    co_return;
}

QCoro::Task<> FakeMediaPlayer::pause() {
    co_await take(QStringLiteral("pause"));
    reportPlaying(false);
    co_return;
}

QCoro::Task<> FakeMediaPlayer::stop() {
    co_await take(QStringLiteral("stop"));
    reportPlaying(false);
    co_return;
}

QCoro::Task<> FakeMediaPlayer::seek(Position position) {
    co_await take(QStringLiteral("seek %1").arg(position.count()));
    // The refused seek is still logged, but no position is reported.
    if (refusesSeeking) throw MediaError(MediaError::Kind::failed, QStringLiteral("seek: error running command"));
    Q_EMIT positionChanged(position);
    co_return;
}

QCoro::Task<> FakeMediaPlayer::setVolume(double percent) { co_await take(QStringLiteral("volume %1").arg(percent)); }

QCoro::Task<> FakeMediaPlayer::setEngineProperty(QString name, QString value) {
    co_await take(name + QLatin1Char(' ') + value);
}

QCoro::Task<> FakeMediaPlayer::dispose() {
    // Logged directly, so no hold can delay the disposal.
    commands << QStringLiteral("dispose");
    disposed = true;
    co_return;
}

// A command counts as waiting from its suspension until it resumes after heldReleased. One that is
// not held finishes without suspending.
QCoro::Task<> FakeMediaPlayer::take(QString command) {
    commands << command;
    const bool held =
        std::any_of(m_held.cbegin(), m_held.cend(), [&](const QString& prefix) { return command.startsWith(prefix); });
    if (!held) co_return;
    ++m_waitingCommands;
    co_await qCoro(this, &FakeMediaPlayer::heldReleased);
    --m_waitingCommands;
}

void FakeMediaPlayer::releaseHeld() {
    // Cleared before the signal, so commands issued by whatever resumes are no longer held.
    m_held.clear();
    Q_EMIT heldReleased();
}

void FakeMediaPlayer::reportPlaying(bool playing) {
    // Repeating the current state emits nothing: play() while playing is logged but gives no
    // playingChanged.
    if (playing == m_playing) return;
    m_playing = playing;
    Q_EMIT playingChanged(playing);
}

void FakeMediaPlayer::reportCompleted(bool completed) {
    if (completed == m_completed) return;
    m_completed = completed;
    Q_EMIT completedChanged(completed);
}

} // namespace velmora::testing
