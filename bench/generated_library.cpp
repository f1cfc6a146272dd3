/*
 * Builds a made-up music library from a fixed random seed and writes it into an SQLite file.
 * makeLibrary works out the tracks in memory, taking names from phrase and album facts from the
 * track's index, and storeLibrary binds each track's toMap values to one prepared insert. The two
 * steps share only the list of tracks.
 */
#include "generated_library.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace velmora::bench {

namespace {

const QStringList kWords = {
    QStringLiteral("amor"),   QStringLiteral("noche"),  QStringLiteral("corazón"), QStringLiteral("luna"),
    QStringLiteral("fuego"),  QStringLiteral("cielo"),  QStringLiteral("mar"),     QStringLiteral("vida"),
    QStringLiteral("sueño"),  QStringLiteral("calle"),  QStringLiteral("baila"),   QStringLiteral("eterno"),
    QStringLiteral("rosa"),   QStringLiteral("sol"),    QStringLiteral("tambora"), QStringLiteral("perdido"),
    QStringLiteral("camino"), QStringLiteral("Ciudad"), QStringLiteral("Río"),     QStringLiteral("Verano"),
};

// Words may repeat within a phrase. The count must be at least 1, because first() needs an
// element; the callers add 1 to a bounded draw for this.
QString phrase(QRandomGenerator& random, int words) {
    QStringList parts;
    for (int i = 0; i < words; ++i) parts.append(kWords[random.bounded(kWords.size())]);
    // Only the first word is raised, so luna and mar become "Luna mar". Writing to the copy
    // detaches it, which leaves kWords as it was.
    parts.first()[0] = parts.first()[0].toUpper();
    return parts.join(QLatin1Char(' '));
}

// Picked by album number modulo five: tracks 0 to 11 get Salsa, 12 to 23 Merengue, and track 60
// starts again at Salsa.
const QStringList kGenres = {QStringLiteral("Salsa"), QStringLiteral("Merengue"), QStringLiteral("Bachata"),
                             QStringLiteral("Pop"), QStringLiteral("Rock")};

} // namespace

QList<Track> makeLibrary(int count) {
    // Adding, removing or moving a draw changes the values drawn after it, and so the whole
    // library.
    QRandomGenerator random(20240309);
    const QDateTime start(QDate(2023, 1, 1), QTime(8, 0));
    QList<Track> tracks;
    tracks.reserve(count);
    // Kept between passes: i = 12 draws a new moment, and track 14 lands 2 ms after it.
    QDateTime albumAdded;
    for (int i = 0; i < count; ++i) {
        // An album's tracks are indexed together, one moment after another.
        if (i % 12 == 0) albumAdded = start.addMSecs(qint64(random.bounded(300'000'000)) * 100);
        const bool device = i % 3 != 0;
        // Zero-padded to 16 hex digits; the id and the file name share it.
        const QString hash = QStringLiteral("%1").arg(random.generate64(), 16, 16, QLatin1Char('0'));
        tracks.append(Track({
            .id = (device ? QStringLiteral("device_") : QStringLiteral("vault_local_")) + hash,
            .title = phrase(random, 1 + random.bounded(4)),
            .artist = phrase(random, 1 + random.bounded(2)),
            .album = phrase(random, 1 + random.bounded(3)),
            .durationSeconds = 90 + random.bounded(400),
            .source = device ? TrackSource::Device : TrackSource::Vault,
            .localFilePath = QStringLiteral("/home/usuario/Música/%1/%2.mp3").arg(i / 100).arg(hash),
            // Read from tags: each album of twelve shares the picture in the cover cache.
            .localCoverPath = QStringLiteral("/home/usuario/.local/share/Velmora/velmora/cover_cache/%1.jpg")
                                  .arg(QString::number(i / 12 * 2654435761u, 16).repeated(3).left(40)),
            .audioFormat = i % 5 == 0 ? QStringLiteral("FLAC") : QStringLiteral("MP3"),
            .bitrateKbps = i % 5 == 0 ? 900 : 320,
            .fileSizeBytes = 3'000'000 + random.bounded(9'000'000),
            .isFavorite = i % 17 == 0,
            .addedAt = albumAdded.addMSecs(i % 12),
            .trackNumber = i % 12 + 1,
            .year = 1980 + i / 12 % 45,
            .genre = kGenres[i / 12 % kGenres.size()],
            .fileModifiedMs = start.toMSecsSinceEpoch() + i,
        }));
    }
    return tracks;
}

// One transaction for the whole library: the service stores one track per
// statement, which is right for the app and far too slow to fill a benchmark.
void storeLibrary(const QString& file, const QList<Track>& tracks) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_fill"));
    db.setDatabaseName(file);
    if (!db.open() || !db.transaction()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(file));
        std::exit(1);
    }
    {
        // The query has its own block so that it is gone before the connection is closed and
        // removed.
        QSqlQuery insert(db);
        QStringList placeholders;
        // The insert names no columns, so toMap must give its values in the table's column order,
        // and as many for each track as for an empty one.
        for (qsizetype i = 0; i < Track().toMap().size(); ++i) placeholders.append(QStringLiteral("?"));
        insert.prepare(QStringLiteral("INSERT INTO tracks VALUES (%1)").arg(placeholders.join(QStringLiteral(", "))));
        for (const Track& track : tracks) {
            for (const auto& [column, value] : track.toMap()) insert.addBindValue(value);
            // Leaving here skips the commit, so the file keeps none of the rows.
            if (!insert.exec()) {
                std::fprintf(stderr, "insert failed: %s\n", qPrintable(insert.lastError().text()));
                std::exit(1);
            }
        }
    }
    db.commit();
    db.close();
    // Lets go of the last handle, since removeDatabase expects the connection to be out of use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench_fill"));
}

} // namespace velmora::bench
