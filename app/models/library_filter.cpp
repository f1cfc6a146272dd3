#include "models/library_filter.h"

#include <QStringMatcher>

#include <vector>

namespace velmora {

namespace {

bool keptBy(LibraryFilter filter, const Track& track)
{
    switch (filter) {
    case LibraryFilter::all:
        return true;
    case LibraryFilter::vault:
        return track.source() == TrackSource::vault;
    case LibraryFilter::device:
        return track.source() == TrackSource::device;
    case LibraryFilter::favorites:
        return track.isFavorite();
    }
    return true;
}

} // namespace

QList<Track> filterLibraryTracks(const QList<Track>& tracks, LibraryFilter filter, const QString& query)
{
    const QString needle = query.trimmed().toLower();
    if (filter == LibraryFilter::all && needle.isEmpty())
        return tracks;

    // One matcher per query instead of a lower-case copy of every field: Qt
    // compares case-folded characters, which agrees with comparing lower-case
    // copies for every letter but a handful (dotted capital I, long s, micro sign).
    const QStringMatcher matcher(needle, Qt::CaseInsensitive);
    const auto matches = [&](const QString& text) { return matcher.indexIn(text) >= 0; };

    // Positions first, then one allocation of the exact size: growing a list of
    // tens of thousands of tracks step by step costs more than the matching.
    std::vector<qsizetype> kept;
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        const Track& track = tracks[i];
        if (!keptBy(filter, track))
            continue;
        if (needle.isEmpty() || matches(track.title()) || matches(track.artist()) || matches(track.album()))
            kept.push_back(i);
    }
    if (qsizetype(kept.size()) == tracks.size())
        return tracks;
    QList<Track> result;
    result.reserve(qsizetype(kept.size()));
    for (const qsizetype i : kept)
        result.append(tracks[i]);
    return result;
}

} // namespace velmora
