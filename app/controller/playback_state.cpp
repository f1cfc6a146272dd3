/*
 * Gives QML a view of playback and forwards its commands, holding no playback state of its own:
 * the getters read the controller afresh. Optional values turn into an invalid QVariant when
 * absent, which QML sees as undefined. Commands that return a task are detached, so the call comes
 * back to QML without waiting for the task to end, and its outcome is not returned; the rest are
 * plain calls.
 */
#include "controller/playback_state.h"

#include <algorithm>
#include <cmath>

#include "controller/qml_values.h"
#include "controller/app_controller.h"
#include "core/detached_task.h"

namespace velmora {

PlaybackState::PlaybackState(AppController& controller, QObject* parent) : AreaState(controller, parent) {}

QVariant PlaybackState::currentTrack() const {
    const std::optional<Track> track = controller().currentTrack();
    return track ? QVariant::fromValue(*track) : QVariant();
}
int PlaybackState::currentIndex() const { return controller().currentIndex(); }
bool PlaybackState::isPlaying() const { return controller().isPlaying(); }
bool PlaybackState::isBuffering() const { return controller().isBuffering(); }
bool PlaybackState::isLoadingTrack() const { return controller().isLoadingTrack(); }
double PlaybackState::position() const { return double(controller().positionMs()); }
double PlaybackState::duration() const { return double(controller().durationMs()); }
double PlaybackState::volume() const { return controller().volume(); }
bool PlaybackState::isMuted() const { return controller().isMuted(); }
QVariant PlaybackState::playbackError() const {
    // Presence is what counts: an error with an empty text still gives a valid QVariant, distinct
    // from no error.
    const std::optional<QString>& error = controller().playbackError();
    return error ? QVariant(*error) : QVariant();
}
LoopMode PlaybackState::loopMode() const { return controller().loopMode(); }
bool PlaybackState::shuffleEnabled() const { return controller().shuffleEnabled(); }
QVariant PlaybackState::sleepTimerRemainingSeconds() const {
    const auto& remaining = controller().sleepTimerRemaining();
    // The cast fixes the stored type at 64 bits whatever the duration counts in; the number itself
    // is passed on in the duration's own unit.
    return remaining ? QVariant::fromValue(qint64(remaining->count())) : QVariant();
}
int PlaybackState::playRequestCount() const { return controller().playRequestCount(); }

void PlaybackState::playTrack(const QVariant& track, const QVariant& tracks) {
    const std::optional<Track> chosen = trackFromQml(track);
    // Without a valid track the controller is not called at all. Entries of `tracks` that are not
    // tracks are dropped by tracksFromQml(), so the list passed on can be shorter than the array.
    if (!chosen) return;
    detach(controller().playTrack(*chosen, tracksFromQml(tracks)), "playTrack");
}
void PlaybackState::playTrackAt(int index) { detach(controller().playTrackAt(index), "playTrackAt"); }
void PlaybackState::togglePlayPause() { detach(controller().togglePlayPause(), "togglePlayPause"); }
void PlaybackState::skipNext() { detach(controller().skipNext(), "skipNext"); }
void PlaybackState::skipPrevious() { detach(controller().skipPrevious(), "skipPrevious"); }
void PlaybackState::seek(double positionMs) {
    // A slider can hand over anything a number can be; what is not a place in a track is its start.
    constexpr double kLongest = 9007199254740992.0; // 2^53, every integer below it exact
    // The finite test comes first because std::clamp passes NaN through, and casting NaN to an
    // integer is undefined. For example, -20 gives 0, 1500.7 is cut to 1500 by the cast, and
    // infinity gives 0, not the upper limit.
    const double place = std::isfinite(positionMs) ? std::clamp(positionMs, 0.0, kLongest) : 0.0;
    detach(controller().seek(std::chrono::milliseconds(static_cast<qint64>(place))), "seek");
}
void PlaybackState::toggleShuffle() { controller().toggleShuffle(); }
void PlaybackState::cycleLoopMode() { controller().cycleLoopMode(); }
void PlaybackState::setVolume(double volume) { detach(controller().setVolume(volume), "setVolume"); }
void PlaybackState::increaseVolume() { detach(controller().increaseVolume(), "increaseVolume"); }
void PlaybackState::decreaseVolume() { detach(controller().decreaseVolume(), "decreaseVolume"); }
void PlaybackState::toggleMute() { detach(controller().toggleMute(), "toggleMute"); }
void PlaybackState::setSleepTimer(int minutes) {
    if (minutes <= 0)
        controller().setSleepTimer(std::nullopt);
    else
        controller().setSleepTimer(std::chrono::minutes(minutes));
}

} // namespace velmora
