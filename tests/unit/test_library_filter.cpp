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
    track("t1", "Amor Eterno", "Rocío", "Baladas", TrackSource::Vault, true),
    track("t2", "Canción", "AMORES Perros", "Lado B", TrackSource::Device),
    track("t3", "Otra", "Nadie", "Clamor", TrackSource::YouTubeStream, true),
    track("t4", "Ñandú", "Él", "Ése", TrackSource::Device),
    // A letter outside the basic plane, stored as two UTF-16 units.
    track("t5", "\xF0\x90\x90\x80ria", "Nadie", "Sin", TrackSource::Vault),
};

TEST(LibraryFilter, KeepsMatchingTracksInInputOrder) {
    struct Case {
        LibraryFilter filter;
        const char* query;
        QStringList expected;
    };
    const Case cases[] = {
        {LibraryFilter::All, "", {"t1", "t2", "t3", "t4", "t5"}},
        {LibraryFilter::All, "   ", {"t1", "t2", "t3", "t4", "t5"}},
        {LibraryFilter::Vault, "", {"t1", "t5"}},
        {LibraryFilter::Device, "", {"t2", "t4"}},
        {LibraryFilter::Favorites, "", {"t1", "t3"}},
        // Title, artist and album each count, whatever their letter case.
        {LibraryFilter::All, "amor", {"t1", "t2", "t3"}},
        {LibraryFilter::All, "  AMOR ", {"t1", "t2", "t3"}},
        {LibraryFilter::Device, "amor", {"t2"}},
        {LibraryFilter::Favorites, "amor", {"t1", "t3"}},
        {LibraryFilter::All, "ñan", {"t4"}},
        {LibraryFilter::All, "ÉL", {"t4"}},
        // A plain substring: no word splitting, no accent folding.
        {LibraryFilter::All, "nadie clamor", {}},
        {LibraryFilter::All, "rocio", {}},
        {LibraryFilter::All, "ío", {"t1"}},
        {LibraryFilter::All, "\xF0\x90\x90\xA8RIA", {"t5"}},
        // Title, artist and album are separate texts: a match never spans two.
        {LibraryFilter::All, "eternorocío", {}},
        {LibraryFilter::All, "riana", {}},
        {LibraryFilter::All, "nadie", {"t3", "t5"}},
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
