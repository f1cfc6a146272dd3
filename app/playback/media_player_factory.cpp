#include "playback/media_player_factory.h"

#include <clocale>

#include "playback/mpv_media_player.h"

namespace velmora {

void initialiseMediaEngine() {
    // libmpv refuses to start under a locale whose decimal separator is not ".".
    std::setlocale(LC_NUMERIC, "C");
}

std::unique_ptr<MediaPlayer> createMediaPlayer() {
    MpvPlayerSettings settings;
    settings.audioOutput = qEnvironmentVariable("VELMORA_AUDIO_OUTPUT");
    return std::make_unique<MpvMediaPlayer>(settings);
}

} // namespace velmora
