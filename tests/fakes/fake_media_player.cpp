#include "fakes/fake_media_player.h"

#include <qcoro/qcorosignal.h>

#include "engine/media_error.h"

namespace velmora::testing {

QCoro::Task<> FakeMediaPlayer::open(QString media) {
    commands << QStringLiteral("open ") + media;
    if (m_hanging.contains(media)) co_await qCoro(this, &FakeMediaPlayer::neverEmitted);
    if (m_failures.contains(media)) throw MediaError(MediaError::Kind::failed, m_failures.value(media));
    if (m_noSound.contains(media)) throw MediaError(MediaError::Kind::noAudioOutput, QStringLiteral("no sound"));
    m_completed = false;
    reportPlaying(true);
    co_return;
}

QCoro::Task<> FakeMediaPlayer::play() {
    commands << QStringLiteral("play");
    reportPlaying(true);
    co_return;
}

QCoro::Task<> FakeMediaPlayer::pause() {
    commands << QStringLiteral("pause");
    reportPlaying(false);
    co_return;
}

QCoro::Task<> FakeMediaPlayer::stop() {
    commands << QStringLiteral("stop");
    reportPlaying(false);
    co_return;
}

QCoro::Task<> FakeMediaPlayer::seek(Position position) {
    commands << QStringLiteral("seek %1").arg(position.count());
    Q_EMIT positionChanged(position);
    co_return;
}

QCoro::Task<> FakeMediaPlayer::setVolume(double percent) {
    commands << QStringLiteral("volume %1").arg(percent);
    co_return;
}

QCoro::Task<> FakeMediaPlayer::setEngineProperty(QString name, QString value) {
    commands << name + QLatin1Char(' ') + value;
    co_return;
}

QCoro::Task<> FakeMediaPlayer::dispose() {
    commands << QStringLiteral("dispose");
    disposed = true;
    co_return;
}

void FakeMediaPlayer::reportPlaying(bool playing) {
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
