#pragma once

#include <QString>
#include <stdexcept>

namespace velmora {

// A command or an opening the media engine refused or could not finish.
class MediaError : public std::runtime_error {
public:
    enum class Kind {
        failed,            // the engine rejected the command or could not open the media
        noAudioOutput,     // the media opened but no sound device could be started
        disposed,          // the player was released while the command waited
        engineUnavailable, // the media engine could not be started: nothing can play
    };

    MediaError(Kind kind, const QString& message) : std::runtime_error(message.toStdString()), m_kind(kind) {}

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace velmora
