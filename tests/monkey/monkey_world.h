#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <random>

#include "fakes/youtube_test_servers.h"
#include "library/device/device_pickers.h"

namespace velmora::testing {

// What the random listener's program lives among: a music folder of good,
// broken, empty and very short files and a video, files that leave the disk
// and come back, file dialogs that answer anything, and a YouTube whose
// streams arrive whole, without a length, cut off or not at all.
class MonkeyWorld {
public:
    // Makes the media (with ffmpeg) under `run` and points the program at the
    // stand-in YouTube; call before the program starts.
    MonkeyWorld(const QDir& run, std::mt19937& random);

    QString musicFolder() const { return m_music.path(); }
    // Dialogs that answer from this world, at random.
    std::unique_ptr<DevicePickers> pickers();

    // Takes a random file of the music folder off the disk, or puts one that
    // was taken back; says which.
    QString moveAFile();

private:
    void makeMedia();

    std::mt19937& m_random;
    QDir m_music;
    QDir m_spare;
    QDir m_backups;
    QStringList m_files;
    std::unique_ptr<YouTubeTestServers> m_youtube;
};

} // namespace velmora::testing
