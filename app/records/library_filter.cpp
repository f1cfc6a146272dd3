/*
 * Narrows a fixed list of tracks by filter and query. The first query with text joins the
 * case-folded texts of the whole list into one string and records where each track starts. A
 * search then scans that string and maps each hit back to its track by binary search. The filter
 * is applied to the hits afterwards, and the resulting positions pick the tracks to return.
 */
#include "records/library_filter.h"

#include <QStringMatcher>

#include <algorithm>

namespace velmora {

namespace {

constexpr QChar kSeparator(u'\0');

bool keptBy(LibraryFilter filter, const Track& track) {
    switch (filter) {
        case LibraryFilter::All:
            return true;
        case LibraryFilter::Vault:
            return track.source() == TrackSource::Vault;
        case LibraryFilter::Device:
            return track.source() == TrackSource::Device;
        case LibraryFilter::Favorites:
            return track.isFavorite();
    }
    // Reached only by a value outside the enumerators: such a filter hides nothing.
    return true;
}

// Simple case folding, one code point for one: the same comparison as a
// case-insensitive match, and the text keeps its length, so positions found
// in the folded text are positions in the original.
void foldInPlace(QString& text) {
    // data() detaches the string first, so other strings sharing its buffer keep their letter
    // case.
    QChar* units = text.data();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i].unicode();
        if (unit < 0x80) {
            if (unit >= u'A' && unit <= u'Z') units[i] = QChar(char16_t(unit + (u'a' - u'A')));
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && units[i + 1].isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(unit, units[i + 1].unicode()));
            units[i] = QChar(QChar::highSurrogate(folded));
            // Both halves of the pair are written and i moves past the low one, which must not be
            // folded again on its own.
            units[++i] = QChar(QChar::lowSurrogate(folded));
        } else {
            units[i] = QChar(char16_t(QChar::toCaseFolded(char32_t(unit))));
        }
    }
}

} // namespace

LibrarySearch::LibrarySearch(QList<Track> tracks) : m_tracks(std::move(tracks)) {}

void LibrarySearch::foldTexts() const {
    qsizetype length = 0;
    for (const Track& track : std::as_const(m_tracks))
        length += track.title().size() + track.artist().size() + track.album().size() + 3;
    m_foldedTexts.reserve(length);
    m_starts.reserve(size_t(m_tracks.size()) + 1);
    for (const Track& track : std::as_const(m_tracks)) {
        m_starts.push_back(m_foldedTexts.size());
        m_foldedTexts.append(track.title()).append(kSeparator);
        m_foldedTexts.append(track.artist()).append(kSeparator);
        m_foldedTexts.append(track.album()).append(kSeparator);
    }
    // The end entry gives the last track a successor, which containing() reads as the point to
    // resume from. It also leaves m_starts non-empty for an empty library, so the texts are folded
    // only once.
    m_starts.push_back(m_foldedTexts.size());
    foldInPlace(m_foldedTexts);
}

std::vector<qsizetype> LibrarySearch::containing(const QString& foldedNeedle) const {
    // A needle holding the separator could match across two texts or two neighbouring tracks, so
    // it finds nothing.
    if (foldedNeedle.contains(kSeparator)) return {};
    if (m_starts.empty()) foldTexts();
    const QStringMatcher matcher(foldedNeedle, Qt::CaseSensitive);
    std::vector<qsizetype> found;
    qsizetype track = 0;
    for (qsizetype at = matcher.indexIn(m_foldedTexts); at >= 0;) {
        // Matches come in increasing order, so the owning track is never behind.
        track = std::upper_bound(m_starts.begin() + track, m_starts.end(), at) - m_starts.begin() - 1;
        // With starts 0, 7 and 16, a hit at 8 has 16 as the first start above it, at index 2, so
        // it belongs to track 1.
        found.push_back(track);
        // Resuming at the next track's start skips further hits in this one, so a track is listed
        // once however often it matches.
        at = matcher.indexIn(m_foldedTexts, m_starts[size_t(track) + 1]);
    }
    return found;
}

QList<Track> LibrarySearch::filtered(LibraryFilter filter, const QString& query) const {
    const QString needle = query.trimmed();
    if (filter == LibraryFilter::All && needle.isEmpty()) return m_tracks;

    std::vector<qsizetype> kept;
    if (needle.isEmpty()) {
        for (qsizetype i = 0; i < m_tracks.size(); ++i) {
            if (keptBy(filter, m_tracks[i])) kept.push_back(i);
        }
    } else {
        // The matcher compares exactly, so the needle must go through the same folding as the
        // texts.
        QString foldedNeedle = needle;
        foldInPlace(foldedNeedle);
        kept = containing(foldedNeedle);
        std::erase_if(kept, [&](qsizetype i) { return !keptBy(filter, m_tracks[i]); });
    }
    // Positions are unique, so equal counts mean that nothing was dropped. Returning the list
    // itself shares its storage instead of building a second one.
    if (qsizetype(kept.size()) == m_tracks.size()) return m_tracks;
    QList<Track> result;
    result.reserve(qsizetype(kept.size()));
    for (const qsizetype i : kept) result.append(m_tracks[i]);
    return result;
}

} // namespace velmora
