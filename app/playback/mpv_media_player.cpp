#include "playback/mpv_media_player.h"

#include <QByteArray>
#include <QPointer>
#include <QtConcurrent>
#include <vector>

#include <qcoro/qcorofuture.h>

#include "core/after_first_frame.h"
#include "core/detached_task.h"
#include "core/log_categories.h"
#include "playback/media_error.h"
#include "playback/mpv_library.h"
#include "playback/mpv_node.h"
#include "playback/mpv_properties.h"

namespace velmora {

namespace {

// A slider needs a few position updates a second. Observing mpv's position
// instead would wake this thread for every chunk of audio it plays.
constexpr MediaPlayer::Position kPositionStep{200};

// The engine modules whose error messages concern the media being played.
bool isReportedModule(const QByteArray& prefix, const QByteArray& text) {
    static const QByteArrayList modules{"file", "stream", "cplayer", "vd", "ad"};
    if (modules.contains(prefix)) return true;
    return prefix.startsWith("ffmpeg") && text.startsWith("tcp:");
}

// Seconds as mpv reads them in commands and options, whatever the locale.
QString secondsText(MediaPlayer::Position position) {
    return QString::number(double(position.count()) / 1000.0, 'f', 3);
}

MediaPlayer::Position secondsToPosition(double seconds) {
    return MediaPlayer::Position(static_cast<std::int64_t>(seconds * 1000.0));
}

struct EngineCreation {
    mpv_handle* handle = nullptr;
    QString error; // why there is no handle
};

// Runs on a pool thread: opening libmpv and initialising a core both take a
// while, and the handle API may be used from any thread.
EngineCreation createEngine(const MpvPlayerSettings& settings) {
    EngineCreation creation;
    const mpv::Functions* mpv = mpv::load(&creation.error);
    if (!mpv) return creation;
    mpv_handle* handle = mpv->create();
    if (!handle) {
        creation.error = QStringLiteral("mpv could not be created");
        return creation;
    }
    mpv->set_option_string(handle, mpv::kVideoOutput, settings.videoOutput.toUtf8().constData());
    mpv->set_option_string(handle, "ytdl", "no");
    mpv->set_option_string(handle, "gpu-hwdec-interop", "no");
    // Keeping the media at its end lets "completed", replay and seek-to-start work.
    mpv->set_option_string(handle, "keep-open", "yes");
    mpv->set_option_string(handle, "idle", "yes");
    mpv->set_option_string(handle, "terminal", "no");
    mpv->set_option_string(handle, "input-default-bindings", "no");
    if (!settings.audioOutput.isEmpty())
        mpv->set_option_string(handle, "ao", settings.audioOutput.toUtf8().constData());
    if (settings.untimedAudio) mpv->set_option_string(handle, "ao-null-untimed", "yes");
    if (mpv->initialize(handle) < 0) {
        mpv->terminate_destroy(handle);
        creation.error = QStringLiteral("mpv could not be initialised");
        return creation;
    }
    creation.handle = handle;
    return creation;
}

} // namespace

// Lets a command through once the engine's start has settled, after every
// command given before it.
class MpvMediaPlayer::EngineAwaiter {
public:
    explicit EngineAwaiter(MpvMediaPlayer* player) : m_player(player) {}
    bool await_ready() const noexcept { return m_player->m_engine != Engine::starting; }
    void await_suspend(std::coroutine_handle<> waiter) { m_player->m_waitingForEngine.push_back(waiter); }
    void await_resume() const noexcept {}

private:
    MpvMediaPlayer* m_player;
};

class MpvMediaPlayer::ReplyAwaiter {
public:
    ReplyAwaiter(MpvMediaPlayer* player, std::uint64_t id) : m_player(player), m_id(id) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) { m_player->m_pendingReplies[m_id] = {waiter, &m_reply}; }
    Reply await_resume() const noexcept { return m_reply; }

private:
    MpvMediaPlayer* m_player;
    std::uint64_t m_id;
    Reply m_reply;
};

class MpvMediaPlayer::OpeningAwaiter {
public:
    OpeningAwaiter(MpvMediaPlayer* player, std::int64_t entryId) : m_player(player), m_entryId(entryId) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) { m_player->m_openings[m_entryId] = {waiter, &m_error}; }
    int await_resume() const noexcept { return m_error; }

private:
    MpvMediaPlayer* m_player;
    std::int64_t m_entryId;
    int m_error = 0;
};

MpvMediaPlayer::MpvMediaPlayer(const MpvPlayerSettings& settings, QObject* parent)
    : MediaPlayer(parent), m_nextReplyId(mpv::kFirstCommandReplyId) {
    m_positionTimer.setInterval(kPositionStep);
    connect(&m_positionTimer, &QTimer::timeout, this, &MpvMediaPlayer::queryPosition);
    // Opening libmpv and starting a core cost a lot of processor time, which
    // the window's first frame should not share; commands wait meanwhile.
    after_first_frame::run(this, [this, settings] { detach(startEngine(settings), "starting the media engine"); });
}

QCoro::Task<> MpvMediaPlayer::startEngine(MpvPlayerSettings settings) {
    QPointer<MpvMediaPlayer> self(this);
    QFuture<EngineCreation> creating = QtConcurrent::run([settings] { return createEngine(settings); });
    const EngineCreation created = co_await creating;
    if (!self || m_engine != Engine::starting) {
        // Released while the engine started: nobody will use it.
        if (mpv_handle* orphan = created.handle)
            QThreadPool::globalInstance()->start([orphan] { mpv::api().terminate_destroy(orphan); });
        co_return;
    }
    if (!created.handle) {
        qCWarning(logPlayback, "the media engine could not be started: %s", qUtf8Printable(created.error));
        admitWaitingCommands(Engine::unavailable);
        co_return;
    }
    takeEngine(created.handle);
    Q_EMIT engineStarted();
    if (self) admitWaitingCommands(Engine::running);
}

void MpvMediaPlayer::takeEngine(mpv_handle* handle) {
    m_handle = handle;
    const mpv::Functions& mpv = mpv::api();
    mpv.request_log_messages(m_handle, "error");
    using mpv::Observed;
    mpv.observe_property(m_handle, std::uint64_t(Observed::pause), mpv::kPause, MPV_FORMAT_FLAG);
    mpv.observe_property(m_handle, std::uint64_t(Observed::duration), mpv::kDuration, MPV_FORMAT_DOUBLE);
    mpv.observe_property(m_handle, std::uint64_t(Observed::eofReached), mpv::kEofReached, MPV_FORMAT_FLAG);
    mpv.observe_property(m_handle, std::uint64_t(Observed::pausedForCache), mpv::kPausedForCache, MPV_FORMAT_FLAG);
    mpv.observe_property(m_handle, std::uint64_t(Observed::idleActive), mpv::kIdleActive, MPV_FORMAT_FLAG);
    mpv.observe_property(m_handle, std::uint64_t(Observed::trackList), mpv::kTrackList, MPV_FORMAT_NODE);

    // Runs on one of mpv's threads: only post, never touch state here.
    mpv.set_wakeup_callback(
        m_handle,
        [](void* context) {
            QMetaObject::invokeMethod(static_cast<MpvMediaPlayer*>(context), &MpvMediaPlayer::drainEvents,
                                      Qt::QueuedConnection);
        },
        this);
}

void MpvMediaPlayer::admitWaitingCommands(Engine outcome) {
    QPointer<MpvMediaPlayer> guard(this);
    // While a running engine lets the waiting commands through, a command given
    // meanwhile queues behind them, so the engine sees every command in the
    // order it was given. Without an engine they all fail at once.
    if (outcome == Engine::unavailable) m_engine = outcome;
    while (guard && m_engine != Engine::released && !m_waitingForEngine.empty()) {
        const std::coroutine_handle<> waiter = m_waitingForEngine.front();
        m_waitingForEngine.pop_front();
        waiter.resume();
    }
    if (guard && m_engine == Engine::starting) m_engine = outcome;
}

MpvMediaPlayer::~MpvMediaPlayer() {
    m_engine = Engine::released;
    if (m_handle) {
        Q_EMIT aboutToRelease();
        mpv::api().set_wakeup_callback(m_handle, nullptr, nullptr);
        mpv::api().terminate_destroy(m_handle);
        m_handle = nullptr;
    }
}

void MpvMediaPlayer::throwIfFailed(int error, const QString& what) const {
    if (error >= 0) return;
    if (m_engine == Engine::unavailable)
        throw MediaError(MediaError::Kind::engineUnavailable, what + QStringLiteral(": the media engine did not start"));
    if (!m_handle) throw MediaError(MediaError::Kind::disposed, what + QStringLiteral(": the player was released"));
    const auto kind = error == MPV_ERROR_AO_INIT_FAILED ? MediaError::Kind::noAudioOutput : MediaError::Kind::failed;
    throw MediaError(kind, what + QStringLiteral(": ") + QString::fromUtf8(mpv::api().error_string(error)));
}

QCoro::Task<MpvMediaPlayer::Reply> MpvMediaPlayer::sendCommand(QStringList args) {
    co_await EngineAwaiter(this);
    if (!m_handle) co_return Reply{MPV_ERROR_UNINITIALIZED, std::nullopt};
    std::vector<QByteArray> utf8;
    utf8.reserve(args.size());
    for (const QString& arg : args) utf8.push_back(arg.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& arg : utf8) argv.push_back(arg.constData());
    argv.push_back(nullptr);

    const std::uint64_t id = nextReplyId();
    const int sent = mpv::api().command_async(m_handle, id, argv.data());
    if (sent < 0) co_return Reply{sent, std::nullopt};
    co_return co_await ReplyAwaiter(this, id);
}

QCoro::Task<> MpvMediaPlayer::sendProperty(QString name, QString value) {
    co_await EngineAwaiter(this);
    if (!m_handle) throwIfFailed(MPV_ERROR_UNINITIALIZED, name);
    const std::uint64_t id = nextReplyId();
    QByteArray utf8 = value.toUtf8();
    char* text = utf8.data();
    const int sent =
        mpv::api().set_property_async(m_handle, id, name.toUtf8().constData(), MPV_FORMAT_STRING, &text);
    throwIfFailed(sent, name);
    const Reply reply = co_await ReplyAwaiter(this, id);
    throwIfFailed(reply.error, name);
}

QCoro::Task<> MpvMediaPlayer::sendVolume(double percent) {
    co_await EngineAwaiter(this);
    if (!m_handle) throwIfFailed(MPV_ERROR_UNINITIALIZED, mpv::kVolume);
    const std::uint64_t id = nextReplyId();
    double value = percent;
    const int sent = mpv::api().set_property_async(m_handle, id, mpv::kVolume, MPV_FORMAT_DOUBLE, &value);
    throwIfFailed(sent, mpv::kVolume);
    const Reply reply = co_await ReplyAwaiter(this, id);
    throwIfFailed(reply.error, mpv::kVolume);
}

QCoro::Task<> MpvMediaPlayer::open(QString media) { co_await load(std::move(media), false, QString()); }

QCoro::Task<> MpvMediaPlayer::openPaused(QString media, Position start) {
    co_await load(std::move(media), true, QStringLiteral("start=") + secondsText(start));
    // Nothing plays, so no position report follows until play; the bar shows where the media waits.
    emitPosition(start);
}

QCoro::Task<> MpvMediaPlayer::load(QString media, bool paused, QString fileOptions) {
    // Both requests leave before either reply is awaited, so that a command given
    // after this one cannot reach the engine between them.
    QCoro::Task<> pausing = sendProperty(QString::fromLatin1(mpv::kPause), paused ? QStringLiteral("yes") : QStringLiteral("no"));
    QStringList command{QStringLiteral("loadfile"), media, QStringLiteral("replace")};
    if (!fileOptions.isEmpty()) command << fileOptions;
    QCoro::Task<Reply> loading = sendCommand(std::move(command));
    co_await std::move(pausing);
    const Reply reply = co_await std::move(loading);
    throwIfFailed(reply.error, QStringLiteral("loadfile"));
    if (!reply.playlistEntryId) co_return; // an engine too old to say which entry; nothing to wait on
    const int error = co_await OpeningAwaiter(this, *reply.playlistEntryId);
    throwIfFailed(error, QStringLiteral("open ") + media);
}

void MpvMediaPlayer::useRenderContextForPictures() {
    if (m_handle) mpv::api().set_property_string(m_handle, mpv::kVideoOutput, "libmpv");
}

QCoro::Task<> MpvMediaPlayer::play() { co_await sendProperty(QString::fromLatin1(mpv::kPause), QStringLiteral("no")); }

QCoro::Task<> MpvMediaPlayer::pause() {
    co_await sendProperty(QString::fromLatin1(mpv::kPause), QStringLiteral("yes"));
}

QCoro::Task<> MpvMediaPlayer::stop() {
    QStringList command{QStringLiteral("stop")};
    const Reply reply = co_await sendCommand(std::move(command));
    throwIfFailed(reply.error, QStringLiteral("stop"));
    // The playlist is gone: entries that had not started never will. One that
    // started still ends with its own end-of-file event.
    finishOpeningsExcept(m_currentEntryId);
}

QCoro::Task<> MpvMediaPlayer::seek(Position position) {
    QStringList command{QStringLiteral("seek"), secondsText(position), QStringLiteral("absolute")};
    const Reply reply = co_await sendCommand(std::move(command));
    throwIfFailed(reply.error, QStringLiteral("seek"));
    emitPosition(position);
}

QCoro::Task<> MpvMediaPlayer::setVolume(double percent) { co_await sendVolume(percent); }

QCoro::Task<> MpvMediaPlayer::setEngineProperty(QString name, QString value) { co_await sendProperty(name, value); }

QCoro::Task<> MpvMediaPlayer::dispose() {
    if (m_engine == Engine::released) co_return;
    m_engine = Engine::released;
    mpv_handle* handle = std::exchange(m_handle, nullptr);
    if (handle) {
        Q_EMIT aboutToRelease();
        mpv::api().set_wakeup_callback(handle, nullptr, nullptr);
    }
    m_positionTimer.stop();
    failEverythingPending();
    if (handle) mpv::api().terminate_destroy(handle);
}

void MpvMediaPlayer::failEverythingPending() {
    auto waiting = std::exchange(m_waitingForEngine, {});
    auto replies = std::exchange(m_pendingReplies, {});
    auto openings = std::exchange(m_openings, {});
    QPointer<MpvMediaPlayer> guard(this);
    // Commands still waiting for the engine find no handle and fail.
    for (const std::coroutine_handle<> waiter : waiting) {
        waiter.resume();
        if (!guard) return;
    }
    for (auto& [id, pending] : replies) {
        pending.result->error = MPV_ERROR_UNINITIALIZED;
        pending.waiter.resume();
        if (!guard) return;
    }
    for (auto& [id, opening] : openings) {
        *opening.error = MPV_ERROR_UNINITIALIZED;
        opening.waiter.resume();
        if (!guard) return;
    }
}

void MpvMediaPlayer::drainEvents() {
    QPointer<MpvMediaPlayer> guard(this);
    while (guard && m_handle) {
        const mpv_event* event = mpv::api().wait_event(m_handle, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        handleEvent(*event);
    }
}

void MpvMediaPlayer::handleEvent(const mpv_event& event) {
    switch (event.event_id) {
        case MPV_EVENT_PROPERTY_CHANGE:
            handlePropertyChange(*static_cast<mpv_event_property*>(event.data), event.reply_userdata);
            break;
        case MPV_EVENT_LOG_MESSAGE:
            handleLogMessage(*static_cast<mpv_event_log_message*>(event.data));
            break;
        case MPV_EVENT_COMMAND_REPLY: {
            Reply reply{event.error, std::nullopt};
            const auto* command = static_cast<mpv_event_command*>(event.data);
            if (command) reply.playlistEntryId = MpvNodeView(command->result).mapInt64("playlist_entry_id");
            resolveReply(event.reply_userdata, reply);
            break;
        }
        case MPV_EVENT_GET_PROPERTY_REPLY: {
            const auto* property = static_cast<mpv_event_property*>(event.data);
            if (property->format != MPV_FORMAT_DOUBLE) break;
            const Position answer = secondsToPosition(*static_cast<double*>(property->data));
            if (event.reply_userdata == mpv::kPositionQueryId) emitPosition(answer);
            // Said even when unchanged: the listener forgot the last file's length when this one began.
            if (event.reply_userdata == mpv::kDurationQueryId) Q_EMIT durationChanged(m_duration = answer);
            break;
        }
        case MPV_EVENT_SET_PROPERTY_REPLY:
            resolveReply(event.reply_userdata, Reply{event.error, std::nullopt});
            break;
        case MPV_EVENT_START_FILE:
            m_currentEntryId = static_cast<mpv_event_start_file*>(event.data)->playlist_entry_id;
            m_fileLoaded = false;
            if (m_eofReached) Q_EMIT completedChanged(m_eofReached = false);
            emitPosition(Position(0));
            if (!m_buffering) Q_EMIT bufferingChanged(m_buffering = true);
            updatePlaying();
            // Entries that a later open replaced before they started end without any event.
            finishOpeningsExcept(m_currentEntryId);
            break;
        case MPV_EVENT_FILE_LOADED:
            m_fileLoaded = true;
            // The observed length stays silent when this file is as long as the one before.
            mpv::api().get_property_async(m_handle, mpv::kDurationQueryId, mpv::kDuration, MPV_FORMAT_DOUBLE);
            if (m_buffering != m_pausedForCache) Q_EMIT bufferingChanged(m_buffering = m_pausedForCache);
            updatePlaying();
            break;
        case MPV_EVENT_PLAYBACK_RESTART:
            // Loaded media can still fail to start (an output that cannot open ends it
            // with an error): the opening succeeds only once playback has begun.
            if (m_fileLoaded && m_currentEntryId) finishOpening(*m_currentEntryId, 0);
            break;
        case MPV_EVENT_END_FILE:
            handleEndFile(*static_cast<mpv_event_end_file*>(event.data));
            break;
        default:
            break;
    }
}

void MpvMediaPlayer::handlePropertyChange(const mpv_event_property& property, std::uint64_t id) {
    using mpv::Observed;
    const bool hasValue = property.format != MPV_FORMAT_NONE && property.data;
    auto flag = [&] { return hasValue && *static_cast<int*>(property.data) != 0; };
    auto number = [&] { return hasValue ? *static_cast<double*>(property.data) : 0.0; };

    switch (Observed(id)) {
        case Observed::pause:
            m_paused = flag();
            updatePlaying();
            break;
        case Observed::idleActive:
            m_idle = flag();
            updatePlaying();
            break;
        case Observed::eofReached: {
            const bool reached = flag();
            if (reached == m_eofReached) break;
            m_eofReached = reached;
            updatePlaying();
            Q_EMIT completedChanged(reached);
            break;
        }
        case Observed::pausedForCache: {
            m_pausedForCache = flag();
            const bool buffering = m_pausedForCache || (!m_fileLoaded && !m_idle);
            if (buffering != m_buffering) Q_EMIT bufferingChanged(m_buffering = buffering);
            break;
        }
        case Observed::duration: {
            const Position duration = secondsToPosition(number());
            if (duration != m_duration) Q_EMIT durationChanged(m_duration = duration);
            break;
        }
        case Observed::trackList: {
            QStringList videoTracks;
            if (hasValue && property.format == MPV_FORMAT_NODE) {
                for (const MpvNodeView& track : MpvNodeView(static_cast<mpv_node*>(property.data)).list()) {
                    // Cover art and still pictures come as video tracks too, but are no moving picture.
                    const bool picture = track.mapFlag("albumart") || track.mapFlag("image");
                    if (track.mapString("type") == QLatin1String("video") && !picture)
                        videoTracks.append(QString::number(track.mapInt64("id").value_or(0)));
                }
            }
            if (videoTracks != m_videoTracks) Q_EMIT videoTracksChanged(m_videoTracks = videoTracks);
            break;
        }
    }
}

void MpvMediaPlayer::handleLogMessage(const mpv_event_log_message& message) {
    const QByteArray prefix(message.prefix);
    const QByteArray text = QByteArray(message.text).trimmed();
    // Fatal messages come with a failure that ends the opening itself; reporting
    // them too would count that one failure twice.
    if (message.log_level != MPV_LOG_LEVEL_ERROR || !isReportedModule(prefix, text)) return;
    Q_EMIT errorReported(QString::fromUtf8(text));
}

void MpvMediaPlayer::handleEndFile(const mpv_event_end_file& endFile) {
    const bool failed = endFile.reason == MPV_END_FILE_REASON_ERROR;
    if (m_currentEntryId == endFile.playlist_entry_id) {
        m_fileLoaded = false;
        if (m_buffering) Q_EMIT bufferingChanged(m_buffering = false);
        updatePlaying();
    }
    // A load that a newer one replaced simply ends; only a real error fails it.
    finishOpening(endFile.playlist_entry_id, failed ? endFile.error : 0);
}

void MpvMediaPlayer::resolveReply(std::uint64_t id, Reply reply) {
    auto found = m_pendingReplies.find(id);
    if (found == m_pendingReplies.end()) return;
    PendingReply pending = found->second;
    m_pendingReplies.erase(found);
    *pending.result = reply;
    pending.waiter.resume();
}

void MpvMediaPlayer::finishOpening(std::int64_t entryId, int error) {
    auto found = m_openings.find(entryId);
    if (found == m_openings.end()) return;
    OpeningWait opening = found->second;
    m_openings.erase(found);
    *opening.error = error;
    opening.waiter.resume();
}

void MpvMediaPlayer::finishOpeningsExcept(std::optional<std::int64_t> keptEntryId) {
    QPointer<MpvMediaPlayer> guard(this);
    for (auto it = m_openings.begin(); guard && it != m_openings.end();) {
        if (it->first == keptEntryId) {
            ++it;
            continue;
        }
        const std::int64_t entryId = it->first;
        finishOpening(entryId, 0);
        if (guard) it = m_openings.upper_bound(entryId);
    }
}

void MpvMediaPlayer::updatePlaying() {
    const bool playing = m_fileLoaded && !m_idle && !m_paused && !m_eofReached;
    if (playing == m_playing) return;
    m_playing = playing;
    // The position only moves on its own while playing; seeks report theirs.
    if (playing) {
        m_positionTimer.start();
    } else {
        m_positionTimer.stop();
    }
    Q_EMIT playingChanged(playing);
}

void MpvMediaPlayer::queryPosition() {
    if (m_handle) mpv::api().get_property_async(m_handle, mpv::kPositionQueryId, mpv::kTimePos, MPV_FORMAT_DOUBLE);
}

void MpvMediaPlayer::emitPosition(Position position) {
    if (position == m_lastPosition) return;
    m_lastPosition = position;
    Q_EMIT positionChanged(position);
}

} // namespace velmora
