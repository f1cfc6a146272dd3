#include "records/library_filter.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

Track track(const char* id, const char* title, const char* artist, const char* album, TrackSource source,
            bool favorite = false) {
    return Track({.id = QString::fromUtf8(id),
                  .title = QString::fromUtf8(title),
                  .artist = QString::fromUtf8(artist),
                  .album = QString::fromUtf8(album),
                  .source = source,
                  .isFavorite = favorite});
}

const QList<Track> kLibrary = {
    track("t1", "Amor Eterno", "Rocío", "Baladas", TrackSource::vault, true),
    track("t2", "Canción", "AMORES Perros", "Lado B", TrackSource::device),
    track("t3", "Otra", "Nadie", "Clamor", TrackSource::youtubeStream, true),
    track("t4", "Ñandú", "Él", "Ése", TrackSource::device),
    // A letter outside the basic plane, stored as two UTF-16 units.
    track("t5", "\xF0\x90\x90\x80ria", "Nadie", "Sin", TrackSource::vault),
};

TEST(LibraryFilter, KeepsMatchingTracksInInputOrder) {
    struct Case {
        LibraryFilter filter;
        const char* query;
        QStringList expected;
    };
    const Case cases[] = {
        {LibraryFilter::all, "", {"t1", "t2", "t3", "t4", "t5"}},
        {LibraryFilter::all, "   ", {"t1", "t2", "t3", "t4", "t5"}},
        {LibraryFilter::vault, "", {"t1", "t5"}},
        {LibraryFilter::device, "", {"t2", "t4"}},
        {LibraryFilter::favorites, "", {"t1", "t3"}},
        // Title, artist and album each count, whatever their letter case.
        {LibraryFilter::all, "amor", {"t1", "t2", "t3"}},
        {LibraryFilter::all, "  AMOR ", {"t1", "t2", "t3"}},
        {LibraryFilter::device, "amor", {"t2"}},
        {LibraryFilter::favorites, "amor", {"t1", "t3"}},
        {LibraryFilter::all, "ñan", {"t4"}},
        {LibraryFilter::all, "ÉL", {"t4"}},
        // A plain substring: no word splitting, no accent folding.
        {LibraryFilter::all, "nadie clamor", {}},
        {LibraryFilter::all, "rocio", {}},
        {LibraryFilter::all, "ío", {"t1"}},
        {LibraryFilter::all, "\xF0\x90\x90\xA8RIA", {"t5"}},
        // Title, artist and album are separate texts: a match never spans two.
        {LibraryFilter::all, "eternorocío", {}},
        {LibraryFilter::all, "riana", {}},
        {LibraryFilter::all, "nadie", {"t3", "t5"}},
    };
    // One search for every case: the first query folds the texts, later ones reuse them.
    const LibrarySearch search(kLibrary);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.query) + " / " + enumText(c.filter).toStdString());
        QStringList ids;
        for (const Track& t : search.filtered(c.filter, QString::fromUtf8(c.query))) ids.append(t.id());
        EXPECT_EQ(ids, c.expected);
    }
}

} // namespace
} // namespace velmora
