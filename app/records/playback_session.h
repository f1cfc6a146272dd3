#pragma once

#include <QList>

#include <chrono>

#include "records/enums.h"
#include "records/record_row.h"
#include "records/track.h"

namespace velmora {

// What the next start resumes: the queue with its current entry and where in
// it playback was, and the transport and volume settings around it. The sleep
// timer, a fade under way and the video display mode belong to one run only.
struct PlaybackSession {
    QList<Track> queue;
    int currentIndex = -1;
    std::chrono::milliseconds position{0};
    double volume = 0.85;
    bool isMuted = false;
    double volumeBeforeMute = 0.85;
    bool shuffleEnabled = false;
    LoopMode loopMode = LoopMode::Off;

    // The one row of the session table, the queue's records as a JSON list of
    // their track rows.
    RecordRow toMap() const;
    // Throws RecordFormatError when the row is not a session as toMap writes
    // one: a damaged queue list, a missing value or one out of its range.
    static PlaybackSession fromMap(const RecordRow& row);
};

} // namespace velmora
