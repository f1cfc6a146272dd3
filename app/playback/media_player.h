#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>

#include <qcoro/qcorotask.h>

namespace velmora {

// The one playback engine of the application. Commands are carried out in the
// order they are given and complete once the engine has taken them; opening
// completes when the media has begun to play and throws MediaError when the
// engine ends it with an error. Events arrive on the UI thread and, except
// errors, only when the value differs from the last one reported.
class MediaPlayer : public QObject {
    Q_OBJECT
public:
    using Position = std::chrono::milliseconds;

    explicit MediaPlayer(QObject* parent = nullptr) : QObject(parent) {}
    ~MediaPlayer() override = default;

    // Replaces whatever was loaded and starts playing it at once.
    virtual QCoro::Task<> open(QString media) = 0;
    // Replaces whatever was loaded and holds it paused at `start`; completes
    // once it is ready to play from there, which play() then does.
    virtual QCoro::Task<> openPaused(QString media, Position start) = 0;
    virtual QCoro::Task<> play() = 0;
    virtual QCoro::Task<> pause() = 0;
    virtual QCoro::Task<> stop() = 0;
    virtual QCoro::Task<> seek(Position position) = 0;
    // Percent of unity: 100 leaves the level unchanged, up to 150.
    virtual QCoro::Task<> setVolume(double percent) = 0;
    // Engine-specific property ("vid", "af").
    virtual QCoro::Task<> setEngineProperty(QString name, QString value) = 0;

    virtual bool isPlaying() const = 0;
    virtual bool isCompleted() const = 0;

    // Releases the engine; no command may follow.
    virtual QCoro::Task<> dispose() = 0;

Q_SIGNALS:
    void playingChanged(bool playing);
    void bufferingChanged(bool buffering);
    void positionChanged(velmora::MediaPlayer::Position position);
    void durationChanged(velmora::MediaPlayer::Position duration);
    void completedChanged(bool completed);
    // Ids of the media's video tracks; "auto" and "no" are choices, not tracks.
    void videoTracksChanged(const QStringList& trackIds);
    void errorReported(const QString& message);
};

} // namespace velmora
