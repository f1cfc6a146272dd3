#pragma once

#include <QList>
#include <QString>

#include <vector>

#include "records/enums.h"
#include "records/track.h"

namespace velmora {

// The library as the user narrows it: the tracks the filter keeps and, when the
// trimmed query is not empty, whose title, artist or album contains it in any
// letter case. Input order is kept.
//
// The search runs on every keystroke over the whole library. Reading each
// track's texts where they lie in memory costs more than comparing them, so
// the first query folds them into one contiguous text that each query scans.
// Not thread-safe: the first query writes that text.
class LibrarySearch {
public:
    explicit LibrarySearch(QList<Track> tracks);

    QList<Track> filtered(LibraryFilter filter, const QString& query) const;

private:
    void foldTexts() const;
    // Positions of the tracks whose folded texts contain the folded needle.
    std::vector<qsizetype> containing(const QString& foldedNeedle) const;

    QList<Track> m_tracks;
    // Title, artist and album of every track, case-folded, each text followed
    // by a separator that no typed query holds, so no match spans two texts.
    mutable QString m_foldedTexts;
    // Where each track's texts start in m_foldedTexts, plus the end; empty
    // until the first query.
    mutable std::vector<qsizetype> m_starts;
};

} // namespace velmora
