// How long reading library rows into tracks takes, next to the cost of merely
// copying the same rows: start-up reads every row of the library this way.
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <cstdio>

#include "records/track.h"

int main() {
    constexpr int kRows = 100'000;
    QList<velmora::RecordRow> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        velmora::Track track(velmora::TrackFields{
            .id = QStringLiteral("device_%1").arg(i, 8, 16, QLatin1Char('0')),
            .title = QStringLiteral("Canción %1").arg(i),
            .durationSeconds = 180 + i % 120,
            .source = velmora::TrackSource::Device,
            .localFilePath = QStringLiteral("/home/user/Music/%1.mp3").arg(i),
        });
        rows.append(track.toMap());
    }

    QElapsedTimer timer;
    timer.start();
    // Adds up the durations from the copied rows, then takes away those of the tracks read from
    // them. Using both results keeps the compiler from dropping either loop, and the sum printed
    // is 0 when every duration survived the round trip.
    qint64 checksum = 0;
    for (const auto& row : rows) {
        velmora::RecordRow copy = row;
        checksum += copy.value(QStringLiteral("duration_seconds")).toInt();
    }
    const double baselineMs = double(timer.nsecsElapsed()) / 1e6;

    timer.restart();
    QList<velmora::Track> tracks;
    // The allocation for the whole list falls inside the timed part.
    tracks.reserve(kRows);
    for (const auto& row : rows) tracks.append(velmora::Track::fromMap(row));
    const double readMs = double(timer.nsecsElapsed()) / 1e6;
    // Runs after readMs is taken, so checking the durations adds nothing to the reading time.
    for (const auto& track : tracks) checksum -= track.durationSeconds();

    std::printf("rows: %d\nbaseline (copy rows): %.1f ms\nTrack::fromMap: %.1f ms\nratio: %.2f\nchecksum: %lld\n",
                kRows, baselineMs, readMs, readMs / baselineMs, static_cast<long long>(checksum));
    return 0;
}
