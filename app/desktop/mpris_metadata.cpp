/*
 * Describes a track in the form MPRIS clients read. trackObjectPath turns the track's id into a
 * valid D-Bus path, and trackMetadata uses that path as the track id beside the length, artwork
 * and tags. Optional values that are unknown are left out of the map, not sent as empty.
 */
#include "desktop/mpris_metadata.h"

#include <QUrl>

namespace velmora::desktop {
namespace {

// "_" is left out although paths allow it: it starts an escape, so it must itself be written as
// "_5f" to keep different ids apart.
bool isPathCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

} // namespace

QDBusObjectPath trackObjectPath(const std::optional<Track>& track) {
    if (!track) return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    QString path = QStringLiteral("/app/velmora/Velmora/track/");
    // Works on UTF-8 bytes, so one character may give several escapes: "a-é" becomes "a_2d_c3_a9".
    // The cast to unsigned char keeps bytes above 127 from turning negative.
    for (const char c : track->id().toUtf8()) {
        if (isPathCharacter(c))
            path += QLatin1Char(c);
        else
            path += QStringLiteral("_%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'));
    }
    return QDBusObjectPath(path);
}

QVariantMap trackMetadata(const std::optional<Track>& track, std::chrono::milliseconds length) {
    if (!track) return {};
    QVariantMap metadata;
    metadata.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(trackObjectPath(track)));
    // The conversion to microseconds is exact: 1500 ms is sent as 1500000.
    const std::chrono::microseconds known =
        length.count() > 0 ? std::chrono::microseconds(length) : std::chrono::microseconds(track->duration());
    if (known.count() > 0) metadata.insert(QStringLiteral("mpris:length"), qlonglong(known.count()));
    if (track->localCoverPath() && !track->localCoverPath()->isEmpty())
        metadata.insert(QStringLiteral("mpris:artUrl"),
                        QUrl::fromLocalFile(*track->localCoverPath()).toString(QUrl::FullyEncoded));
    else if (track->thumbnailUrl() && !track->thumbnailUrl()->isEmpty())
        metadata.insert(QStringLiteral("mpris:artUrl"), *track->thumbnailUrl());
    metadata.insert(QStringLiteral("xesam:title"), track->title());
    metadata.insert(QStringLiteral("xesam:artist"), QStringList{track->artist()});
    metadata.insert(QStringLiteral("xesam:album"), track->album());
    // What a file's tags said beyond the names, where they said it.
    if (track->trackNumber() > 0) metadata.insert(QStringLiteral("xesam:trackNumber"), track->trackNumber());
    if (!track->genre().isEmpty()) metadata.insert(QStringLiteral("xesam:genre"), QStringList{track->genre()});
    // Only the year is known, so the date is filled up to its first day: 1999 gives
    // "1999-01-01T00:00:00".
    if (track->year() > 0)
        metadata.insert(QStringLiteral("xesam:contentCreated"), QStringLiteral("%1-01-01T00:00:00").arg(track->year()));
    return metadata;
}

} // namespace velmora::desktop
