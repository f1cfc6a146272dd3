/*
 * Mirrors the player's signals into the controller's own fields and notifies listeners after each
 * stored change, so m_player must be set before this runs.
 */
#include "providers/app_controller.h"

namespace velmora {

void AppController::_setupAudioListeners() {
    MediaPlayer* player = m_player.get();
    // Passing this as context ends the connections when the controller is destroyed, so the
    // lambdas never touch a dead object.
    m_playerSubscriptions = {
        connect(player, &MediaPlayer::playingChanged, this, [this](bool playing) {
            m_isPlaying = playing;
            notifyListeners();
        }),
        connect(player, &MediaPlayer::bufferingChanged, this, [this](bool buffering) {
            m_isBuffering = buffering;
            notifyListeners();
        }),
        connect(player, &MediaPlayer::positionChanged, this, [this](MediaPlayer::Position position) {
            m_position = position;
            notifyListeners();
        }),
        connect(player, &MediaPlayer::durationChanged, this, [this](MediaPlayer::Position duration) {
            // Zero or negative lengths are dropped without a notification, so the last positive
            // duration stays.
            if (duration.count() <= 0) return;
            m_duration = duration;
            notifyListeners();
        }),
        connect(player, &MediaPlayer::completedChanged, this, [](bool) {}),
        connect(player, &MediaPlayer::errorReported, this, [](const QString&) {}),
        connect(player, &MediaPlayer::videoTracksChanged, this, [](const QStringList&) {}),
    };
}

} // namespace velmora
