/*
 * Maps the MPRIS player interface onto the AppController. Calls from clients become controller
 * operations, mostly coroutines that are started and left to run. In the other direction, the
 * controller's listener calls controllerChanged, which settles the stopped state, sends the
 * properties that differ from the last announced set and checks the position for a jump. The
 * controller may be destroyed first, so entry points check the pointer before using it.
 */
#include "desktop/mpris_player.h"

#include <QUrl>

#include <algorithm>
#include <cstdlib>

#include "core/detached_task.h"
#include "desktop/mpris_metadata.h"
#include "desktop/opened_media.h"

namespace velmora::desktop {
namespace {

const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Position reports come a few times a second and the event loop may be late
// with them; a difference beyond this from where playback would be is a jump.
constexpr qint64 kJumpToleranceMs = 1500;

// Read in both directions, by loopStatus and setLoopStatus, so the names sent and accepted stay
// the same.
constexpr std::pair<LoopMode, const char*> kLoopStatuses[] = {
    {LoopMode::Off, "None"}, {LoopMode::One, "Track"}, {LoopMode::All, "Playlist"}};

} // namespace

MprisPlayer::MprisPlayer(QObject* published, QDBusConnection bus, AppController& controller)
    : QDBusAbstractAdaptor(published), m_bus(std::move(bus)), m_controller(&controller) {
    // The present state is taken as already announced and seen before the listener is added, so
    // the first notification reports only what changed since.
    m_announced = announcedProperties();
    m_seenTrack = trackObjectPath(controller.currentTrack());
    m_seenPositionMs = controller.positionMs();
    m_seenPlaying = controller.isPlaying();
    m_wasPlaying = m_seenPlaying;
    m_sinceSeen.start();
    m_listener = controller.addListener([this] { controllerChanged(); });
}

MprisPlayer::~MprisPlayer() {
    // The pointer is null if the controller went first; there is then no listener left to remove.
    if (m_controller) m_controller->removeListener(m_listener);
}

bool MprisPlayer::hasCurrentTrack() const { return m_controller && m_controller->currentTrack().has_value(); }

QString MprisPlayer::playbackStatus() const {
    if (!m_controller) return QStringLiteral("Stopped");
    const AppController& c = *m_controller;
    const bool completed = c.player() && c.player()->isCompleted();
    // These checks come before isPlaying, because after a stop the engine may still report
    // playback for a moment.
    if (!hasCurrentTrack() || m_stopped || completed || c.playbackError()) return QStringLiteral("Stopped");
    if (c.isPlaying()) return QStringLiteral("Playing");
    return QStringLiteral("Paused");
}

QString MprisPlayer::loopStatus() const {
    const LoopMode mode = m_controller ? m_controller->loopMode() : LoopMode::Off;
    for (const auto& [loop, name] : kLoopStatuses)
        if (loop == mode) return QString::fromLatin1(name);
    return QStringLiteral("None");
}

void MprisPlayer::setLoopStatus(const QString& status) {
    const auto wanted = std::find_if(std::begin(kLoopStatuses), std::end(kLoopStatuses),
                                     [&](const auto& entry) { return status == QLatin1String(entry.second); });
    // An unknown name leaves the mode as it is.
    if (wanted == std::end(kLoopStatuses) || !m_controller) return;
    // The three modes go round in one cycle; at most two steps reach any of them.
    for (int step = 0; step < 2 && m_controller->loopMode() != wanted->first; ++step) m_controller->cycleLoopMode();
}

bool MprisPlayer::shuffle() const { return m_controller && m_controller->shuffleEnabled(); }

void MprisPlayer::setShuffle(bool shuffle) {
    // The controller is only asked to toggle, so a client that sets the same value twice must not
    // flip it back.
    if (m_controller && m_controller->shuffleEnabled() != shuffle) m_controller->toggleShuffle();
}

QVariantMap MprisPlayer::metadata() const {
    if (!m_controller) return {};
    return trackMetadata(m_controller->currentTrack(), m_controller->duration());
}

double MprisPlayer::volume() const { return m_controller ? m_controller->volume() : 0.0; }

void MprisPlayer::setVolume(double volume) {
    if (m_controller) detach(m_controller->setVolume(volume), "volume from a media control");
}

// Milliseconds inside, microseconds on the bus: 2500 becomes 2500000.
qlonglong MprisPlayer::position() const { return m_controller ? m_controller->positionMs() * 1000 : 0; }

bool MprisPlayer::canGoNext() const { return m_controller && !m_controller->queue().isEmpty(); }

bool MprisPlayer::canGoPrevious() const { return canGoNext(); }

bool MprisPlayer::canPlay() const {
    // With nothing current, play starts the library.
    return hasCurrentTrack() || (m_controller && !m_controller->libraryTracks().isEmpty());
}

bool MprisPlayer::canPause() const { return hasCurrentTrack(); }

// A track whose length is not known yet cannot be seeked by clients.
bool MprisPlayer::canSeek() const { return hasCurrentTrack() && m_controller->durationMs() > 0; }

void MprisPlayer::Next() {
    if (m_controller) detach(m_controller->skipNext(), "next from a media control");
}

void MprisPlayer::Previous() {
    if (m_controller) detach(m_controller->skipPrevious(), "previous from a media control");
}

void MprisPlayer::Pause() {
    // Without the check, the toggle would start a paused track.
    if (m_controller && m_controller->isPlaying())
        detach(m_controller->togglePlayPause(), "pause from a media control");
}

void MprisPlayer::PlayPause() {
    // While stopped, isPlaying may still be true from a late report, and a toggle could then act
    // as a pause. Play handles this case.
    if (m_stopped)
        Play();
    else if (m_controller)
        detach(m_controller->togglePlayPause(), "play or pause from a media control");
}

void MprisPlayer::Play() {
    if (!m_controller) return;
    // A stopped track is paused at its start, even while the engine's report of the pause is still on its way.
    if (m_stopped)
        detach(m_controller->playSmoothly(), "play after a stop from a media control");
    else if (!m_controller->isPlaying())
        detach(m_controller->togglePlayPause(), "play from a media control");
}

void MprisPlayer::Stop() {
    if (hasCurrentTrack()) detach(stop(), "stop from a media control");
}

// Pauses, goes back to the start and only then marks the track as stopped. This object or the
// controller may be destroyed during either wait, so both are checked after each one, before any
// member is touched.
QCoro::Task<> MprisPlayer::stop() {
    QPointer<MprisPlayer> self(this);
    QPointer<AppController> controller = m_controller;
    if (controller->isPlaying()) {
        auto pausing = controller->pauseSmoothly();
        co_await std::move(pausing);
    }
    if (!self || !controller) co_return;
    auto rewinding = controller->seek(AppController::TimeSpan(0));
    co_await std::move(rewinding);
    if (!self || !controller) co_return;
    m_stopped = true;
    m_stoppedTrack = trackObjectPath(controller->currentTrack());
    // Setting m_stopped changes nothing in the controller, so no notification can be relied on to
    // send the new status.
    announceChanges();
}

void MprisPlayer::Seek(qlonglong offset) {
    if (!hasCurrentTrack()) return;
    // The offset is relative and in microseconds. At 10000 ms, an offset of -15000000 would give
    // -5000 and is held at 0. At 170000 ms of a 180000 ms track, 20000000 gives 190000, past the
    // end, and skips to the next track.
    const qint64 target = std::max<qint64>(0, m_controller->positionMs() + offset / 1000);
    const qint64 length = m_controller->durationMs();
    if (length > 0 && target > length)
        detach(m_controller->skipNext(), "seek past the end from a media control");
    else
        detach(seekTo(target), "seek from a media control");
}

void MprisPlayer::SetPosition(const QDBusObjectPath& trackId, qlonglong position) {
    // A client may still be acting on the track before this one; its request must not move the
    // current track.
    if (!hasCurrentTrack() || trackId != trackObjectPath(m_controller->currentTrack())) return;
    const qint64 target = position / 1000;
    // Unlike Seek, a position out of range is ignored, not clamped or turned into a skip.
    if (position < 0 || (m_controller->durationMs() > 0 && target > m_controller->durationMs())) return;
    detach(seekTo(target), "position from a media control");
}

QCoro::Task<> MprisPlayer::seekTo(qint64 positionMs) {
    QPointer<MprisPlayer> self(this);
    // Tells after the wait whether noticeJump has already announced a jump meanwhile. If the count
    // went from 3 to 4, announcing again would send Seeked twice.
    const int announcedBefore = m_jumpsAnnounced;
    auto seeking = m_controller->seek(AppController::TimeSpan(positionMs));
    co_await std::move(seeking);
    if (!self || !m_controller || m_jumpsAnnounced != announcedBefore) co_return;
    // A small step is not told apart from playback moving on, so a seek asked
    // for here is announced once it is done, unless the new position was seen first.
    m_seenTrack = trackObjectPath(m_controller->currentTrack());
    // Moves the baseline to the new position, so the next noticeJump does not take this same seek
    // for another jump.
    m_seenPositionMs = positionMs;
    m_seenPlaying = m_controller->isPlaying();
    m_sinceSeen.restart();
    announceJump(positionMs);
}

void MprisPlayer::announceJump(qint64 positionMs) {
    // Jumps must be announced through here, since seekTo relies on the count.
    ++m_jumpsAnnounced;
    Q_EMIT Seeked(positionMs * 1000);
}

void MprisPlayer::OpenUri(const QString& uri, const QDBusMessage& message) {
    const OpenedMedia opened = openedMedia(QUrl(uri));
    if (!opened.track) {
        // Keeps Qt from sending its own empty reply when the slot returns; the error sent next is
        // the only answer.
        message.setDelayedReply(true);
        m_bus.send(message.createErrorReply(QDBusError::InvalidArgs, uri + QStringLiteral(": ") + opened.problem));
        return;
    }
    if (!m_controller) return;
    AppController& c = *m_controller;
    // The caller's bus name and an unchanged play count together mean that nothing else was played
    // since this client's first file.
    if (message.service() == m_openingClient && c.playRequestCount() == m_openingPlayRequest) {
        c.addToQueue(*opened.track);
        return;
    }
    m_openingClient = message.service();
    const Track track = *opened.track;
    detach(c.playTrack(track, QList<Track>{track}), "opening a file from a media control");
    // Read after playTrack has been called, so the request just made is not taken for someone
    // else's.
    m_openingPlayRequest = c.playRequestCount();
}

QVariantMap MprisPlayer::announcedProperties() const {
    // The keys must match the declared property names, because clients look the values up by them.
    return {
        {QStringLiteral("PlaybackStatus"), playbackStatus()},
        {QStringLiteral("LoopStatus"), loopStatus()},
        {QStringLiteral("Shuffle"), shuffle()},
        {QStringLiteral("Metadata"), metadata()},
        {QStringLiteral("Volume"), volume()},
        {QStringLiteral("CanGoNext"), canGoNext()},
        {QStringLiteral("CanGoPrevious"), canGoPrevious()},
        {QStringLiteral("CanPlay"), canPlay()},
        {QStringLiteral("CanPause"), canPause()},
        {QStringLiteral("CanSeek"), canSeek()},
    };
}

void MprisPlayer::controllerChanged() {
    const bool playing = m_controller->isPlaying();
    // The engine may report the pause only after the stop is done: only playback that starts again ends the stop.
    if (m_stopped && ((playing && !m_wasPlaying) || trackObjectPath(m_controller->currentTrack()) != m_stoppedTrack))
        m_stopped = false;
    // Updated only after the test above, which needs the previous value to see playback start
    // again. The stopped state must be settled before announceChanges, as playbackStatus reads it.
    m_wasPlaying = playing;
    announceChanges();
    noticeJump();
}

void MprisPlayer::announceChanges() {
    const QVariantMap now = announcedProperties();
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        // Metadata is compared and sent as one value, so a change of title sends the whole map
        // again.
        if (m_announced.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
    }
    m_announced = now;
    if (changed.isEmpty()) return;
    // Qt does not emit this signal for an adaptor's properties, so it is built by hand. The last
    // argument, the names of properties sent without a value, stays empty.
    QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << kInterface << changed << QStringList();
    m_bus.send(signal);
}

void MprisPlayer::noticeJump() {
    const QDBusObjectPath track = trackObjectPath(m_controller->currentTrack());
    const qint64 positionMs = m_controller->positionMs();
    // Seen at 10000 ms while playing and 400 ms ago, 10400 is expected: a report of 10350 is
    // playback moving on, one of 60000 is a jump. While paused, the expected position stands
    // still.
    const qint64 expected = m_seenPositionMs + (m_seenPlaying ? m_sinceSeen.elapsed() : 0);
    // A new track starts from its beginning; clients know that without being told.
    if (track == m_seenTrack && std::llabs(positionMs - expected) > kJumpToleranceMs) announceJump(positionMs);
    // Renewed on each call, so small differences do not add up to a false jump.
    m_seenTrack = track;
    m_seenPositionMs = positionMs;
    m_seenPlaying = m_controller->isPlaying();
    m_sinceSeen.restart();
}

} // namespace velmora::desktop
