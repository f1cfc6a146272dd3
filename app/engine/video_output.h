#pragma once

#include <QObject>
#include <QPointer>

#include "engine/media_player.h"

namespace velmora {

// The picture source of one player; every video view on screen draws from it.
class VideoOutput : public QObject {
    Q_OBJECT
public:
    explicit VideoOutput(MediaPlayer* player, QObject* parent = nullptr)
        : QObject(parent), m_player(player) {}

    MediaPlayer* player() const { return m_player; }

private:
    QPointer<MediaPlayer> m_player;
};

} // namespace velmora
