#pragma once

#include <QString>
#include <QTimer>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include <mpv/client.h>

#include "playback/media_player.h"

namespace velmora {

struct MpvPlayerSettings {
    // mpv's audio output driver; empty keeps mpv's own choice ("null" in tests).
    QString audioOutput;
    // mpv's video output driver until a render context takes the pictures:
    // "null" decodes and drops them, so that sound plays whatever the picture
    // path can do. "libmpv" without a render context fails every file that
    // carries a picture, cover art included.
    QString videoOutput = QStringLiteral("null");
    // With the null audio output, play as fast as decoding allows instead of in
    // real time: for measuring what decoding and filtering cost.
    bool untimedAudio = false;
};

// The player over libmpv. The engine starts on a pool thread (libmpv is opened
// on first use); commands given meanwhile wait and reach it in their order,
// and fail with MediaError::Kind::engineUnavailable when it cannot start.
// mpv's wake-up callback only posts a queued call; events are drained on the
// UI thread, replies are matched to the waiting command by id, and observed
// properties are cached so that getters never ask the engine.
class MpvMediaPlayer final : public MediaPlayer {
    Q_OBJECT
public:
    explicit MpvMediaPlayer(const MpvPlayerSettings& settings, QObject* parent = nullptr);
    ~MpvMediaPlayer() override;

    QCoro::Task<> open(QString media) override;
    QCoro::Task<> openPaused(QString media, Position start) override;
    QCoro::Task<> play() override;
    QCoro::Task<> pause() override;
    QCoro::Task<> stop() override;
    QCoro::Task<> seek(Position position) override;
    QCoro::Task<> setVolume(double percent) override;
    QCoro::Task<> setEngineProperty(QString name, QString value) override;

    bool isPlaying() const override { return m_playing; }
    bool isCompleted() const override { return m_eofReached; }

    QCoro::Task<> dispose() override;

    // For the video renderer; null until the engine runs and after dispose.
    mpv_handle* handle() const { return m_handle; }
    // Pictures go to the render context made on handle() from now on; call once
    // that context exists and before media is opened.
    void useRenderContextForPictures();

Q_SIGNALS:
    // The engine runs and handle() is set; no command has reached it yet, so a
    // render context made in a direct connection is there for the first file.
    void engineStarted();
    // Sent before the handle goes away, so a renderer can free its context first.
    void aboutToRelease();

private:
    struct Reply {
        int error = 0;
        std::optional<std::int64_t> playlistEntryId;
    };
    struct PendingReply {
        std::coroutine_handle<> waiter;
        Reply* result;
    };
    struct OpeningWait {
        std::coroutine_handle<> waiter;
        int* error; // 0 when playing or replaced, an mpv error code otherwise
    };
    enum class Engine { starting, running, unavailable, released };
    class EngineAwaiter;
    class ReplyAwaiter;
    class OpeningAwaiter;

    QCoro::Task<> startEngine(MpvPlayerSettings settings);
    void takeEngine(mpv_handle* handle);
    void admitWaitingCommands(Engine outcome);

    // Loads the media with the pause state set first; `fileOptions` are mpv's
    // per-file options ("start=12.5").
    QCoro::Task<> load(QString media, bool paused, QString fileOptions);
    QCoro::Task<Reply> sendCommand(QStringList args);
    QCoro::Task<> sendProperty(QString name, QString value);
    QCoro::Task<> sendVolume(double percent);
    void throwIfFailed(int error, const QString& what) const;
    std::uint64_t nextReplyId() { return m_nextReplyId++; }

    void drainEvents();
    void handleEvent(const mpv_event& event);
    void handlePropertyChange(const mpv_event_property& property, std::uint64_t id);
    void handleLogMessage(const mpv_event_log_message& message);
    void handleEndFile(const mpv_event_end_file& endFile);
    void resolveReply(std::uint64_t id, Reply reply);
    void finishOpening(std::int64_t entryId, int error);
    void finishOpeningsExcept(std::optional<std::int64_t> keptEntryId);
    void updatePlaying();
    void queryPosition();
    void emitPosition(Position position);
    void failEverythingPending();

    mpv_handle* m_handle = nullptr;
    Engine m_engine = Engine::starting;
    // Commands given before the engine ran, in the order they were given.
    std::deque<std::coroutine_handle<>> m_waitingForEngine;
    std::uint64_t m_nextReplyId;
    std::map<std::uint64_t, PendingReply> m_pendingReplies;
    std::map<std::int64_t, OpeningWait> m_openings;
    std::optional<std::int64_t> m_currentEntryId;

    bool m_paused = false;
    bool m_idle = true;
    bool m_fileLoaded = false;
    bool m_eofReached = false;
    bool m_pausedForCache = false;
    bool m_playing = false;
    bool m_buffering = false;
    QTimer m_positionTimer;
    Position m_lastPosition{-1};
    Position m_duration{0};
    QStringList m_videoTracks;
};

} // namespace velmora
