/*
 * Cuts a saved queue down to the tracks that can still be played and works out in the same pass
 * where the current entry lands. The library is indexed by id, stillPlayable judges the records
 * one by one, and the survivors go in order into a new queue.
 */
#include "controller/session_restore.h"

#include <QHash>

#include <optional>

namespace velmora {

namespace {

std::optional<Track> stillPlayable(const Track& record, const QHash<QString, Track>& libraryById,
                                   const std::function<bool(const QString&)>& fileExists) {
    const auto inLibrary = libraryById.constFind(record.id());
    if (record.source() == TrackSource::YouTubeStream)
        return inLibrary == libraryById.cend() ? record : *inLibrary;
    if (inLibrary == libraryById.cend()) return std::nullopt;
    // A library track with no path, or an empty one, is kept without a file check.
    const std::optional<QString>& file = inLibrary->localFilePath();
    if (file && !file->isEmpty() && !fileExists(*file)) return std::nullopt;
    return *inLibrary;
}

} // namespace

PlaybackSession sessionWithinLibrary(PlaybackSession saved, const QList<Track>& library,
                                     const std::function<bool(const QString&)>& fileExists) {
    QHash<QString, Track> libraryById;
    libraryById.reserve(library.size());
    // With a repeated id, the later track replaces the earlier one.
    for (const Track& track : library) libraryById.insert(track.id(), track);

    const bool hadCurrent = saved.currentIndex >= 0 && saved.currentIndex < saved.queue.size();
    QList<Track> kept;
    int current = -1;
    bool currentKept = false;
    for (qsizetype i = 0; i < saved.queue.size(); ++i) {
        const std::optional<Track> track = stillPlayable(saved.queue.at(i), libraryById, fileExists);
        if (!track) continue;
        if (i == saved.currentIndex) {
            current = int(kept.size());
            currentKept = true;
        } else if (hadCurrent && current < 0 && i > saved.currentIndex) {
            // With A, B, C saved and B current but gone, C arrives when kept holds only A, so
            // current becomes 1.
            current = int(kept.size());
        }
        kept.append(*track);
    }
    if (hadCurrent && current < 0 && !kept.isEmpty()) current = 0;

    saved.queue = std::move(kept);
    saved.currentIndex = current;
    // The saved position belonged to the current track and means nothing in another.
    if (!currentKept) saved.position = std::chrono::milliseconds(0);
    return saved;
}

} // namespace velmora
