/*
 * Implements the immutable track record: its conversion to and from a database row, the texts
 * shown for it, and lookups in track lists. All fields sit behind a shared pointer to const data,
 * so copies of a track point at one record and a change builds a new one. indexOfTrack relies on
 * this by comparing record addresses before ids. Reading a row replaces missing or odd values with
 * defaults and throws only when the id is not text.
 */
#include "records/track.h"

#include "records/date_time_text.h"
#include "records/record_format_error.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <utility>

namespace velmora {

namespace {

// Inverse of sourceFromText: the words here must stay the ones it recognises, or a saved vault or
// device track would read back as a stream.
QString sourceText(TrackSource source) {
    switch (source) {
        case TrackSource::Vault:
            return QStringLiteral("vault");
        case TrackSource::Device:
            return QStringLiteral("device");
        case TrackSource::YouTubeStream:
            break;
    }
    return QStringLiteral("youtube_stream");
}

// Rows written before a source existed, or by hand, carry odd texts; a track
// of unknown origin is safest treated as a stream (nothing on disk is assumed).
TrackSource sourceFromText(const std::optional<QString>& text) {
    // An absent text equals neither word, so a missing column also falls through to the stream.
    // Letter case counts: "Vault" is not recognised.
    if (text == QLatin1String("vault")) return TrackSource::Vault;
    if (text == QLatin1String("device")) return TrackSource::Device;
    return TrackSource::YouTubeStream;
}

// Limits a stored 64-bit number to the int range instead of letting it wrap: 3000000000 becomes
// 2147483647.
int clampedInt(qint64 value) {
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An absent text becomes an invalid variant, which a row treats as NULL; an empty text stays a
// text.
QVariant optionalText(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }

} // namespace

Track::Track()
    : m_fields([] {
          // Default tracks all share this one record, built on first use, so making many of them
          // allocates nothing more. They also share its added date, the moment of that first use.
          static const auto defaults = std::make_shared<const TrackFields>();
          return defaults;
      }()) {}

// Each call makes a record of its own, so two tracks built from equal fields are still different
// records to indexOfTrack.
Track::Track(TrackFields fields) : m_fields(std::make_shared<const TrackFields>(std::move(fields))) {}

RecordRow Track::toMap() const {
    // Unknown numbers are written as the 0 they hold; only the four optional texts can become
    // NULL.
    const TrackFields& f = *m_fields;
    return {
        {QStringLiteral("id"), f.id},
        {QStringLiteral("title"), f.title},
        {QStringLiteral("artist"), f.artist},
        {QStringLiteral("album"), f.album},
        {QStringLiteral("duration_seconds"), f.durationSeconds},
        {QStringLiteral("source"), sourceText(f.source)},
        {QStringLiteral("local_file_path"), optionalText(f.localFilePath)},
        {QStringLiteral("local_cover_path"), optionalText(f.localCoverPath)},
        {QStringLiteral("youtube_video_id"), optionalText(f.youtubeVideoId)},
        {QStringLiteral("thumbnail_url"), optionalText(f.thumbnailUrl)},
        {QStringLiteral("audio_format"), f.audioFormat},
        {QStringLiteral("bitrate_kbps"), f.bitrateKbps},
        {QStringLiteral("file_size_bytes"), f.fileSizeBytes},
        {QStringLiteral("is_favorite"), f.isFavorite ? 1 : 0},
        {QStringLiteral("added_at"), toIsoLocalText(f.addedAt)},
        {QStringLiteral("track_number"), f.trackNumber},
        {QStringLiteral("year"), f.year},
        {QStringLiteral("genre"), f.genre},
        {QStringLiteral("file_modified_ms"), f.fileModifiedMs},
    };
}

Track Track::fromMap(const RecordRow& row) {
    const std::optional<QString> id = row.text(QStringLiteral("id"));
    if (!id) throw RecordFormatError("track row has no text id");

    // A missing column means the same default whether a track was built in
    // code or read back. The added date is filled in here rather than left to
    // its default, which would ask the clock for every row of a large library.
    static const TrackFields defaults{.addedAt = {}};
    // Stays unset both when the column is missing and when its text cannot be parsed; either way
    // the track gets the current time below.
    std::optional<QDateTime> addedAt;
    if (const auto text = row.text(QStringLiteral("added_at"))) addedAt = parseIsoDateTime(*text);
    // A default applies only when the column has no usable value. A missing bitrate becomes 160,
    // but a stored 0 stays 0, which qualityBadge treats as unknown. Only a favourite value that
    // reads as exactly 1 counts as set; a missing one or a 2 gives false.
    TrackFields f{
        .id = *id,
        .title = row.text(QStringLiteral("title")).value_or(defaults.title),
        .artist = row.text(QStringLiteral("artist")).value_or(defaults.artist),
        .album = row.text(QStringLiteral("album")).value_or(defaults.album),
        .durationSeconds = clampedInt(row.wholeNumber(QStringLiteral("duration_seconds")).value_or(0)),
        .source = sourceFromText(row.text(QStringLiteral("source"))),
        .localFilePath = row.text(QStringLiteral("local_file_path")),
        .localCoverPath = row.text(QStringLiteral("local_cover_path")),
        .youtubeVideoId = row.text(QStringLiteral("youtube_video_id")),
        .thumbnailUrl = row.text(QStringLiteral("thumbnail_url")),
        .audioFormat = row.text(QStringLiteral("audio_format")).value_or(defaults.audioFormat),
        .bitrateKbps = clampedInt(row.wholeNumber(QStringLiteral("bitrate_kbps")).value_or(defaults.bitrateKbps)),
        .fileSizeBytes = row.wholeNumber(QStringLiteral("file_size_bytes")).value_or(0),
        .isFavorite = row.wholeNumber(QStringLiteral("is_favorite")) == 1,
        .addedAt = addedAt ? *addedAt : QDateTime::currentDateTime(),
        .trackNumber = clampedInt(row.wholeNumber(QStringLiteral("track_number")).value_or(0)),
        .year = clampedInt(row.wholeNumber(QStringLiteral("year")).value_or(0)),
        .genre = row.text(QStringLiteral("genre")).value_or(QString()),
        .fileModifiedMs = row.wholeNumber(QStringLiteral("file_modified_ms")).value_or(0),
    };
    return Track(std::move(f));
}

Track Track::copyWith(const TrackChanges& changes) const {
    // Works on a private copy because the shared record may belong to other lists. Even with no
    // change set, the result is a new record, so indexOfTrack can then match it to the old one
    // only by id.
    TrackFields f = *m_fields;
    if (changes.durationSeconds) f.durationSeconds = *changes.durationSeconds;
    if (changes.isFavorite) f.isFavorite = *changes.isFavorite;
    // The two paths are optional in the record as well, so the optional is assigned whole instead
    // of being unwrapped.
    if (changes.localCoverPath) f.localCoverPath = changes.localCoverPath;
    if (changes.localFilePath) f.localFilePath = changes.localFilePath;
    if (changes.source) f.source = *changes.source;
    return Track(std::move(f));
}

QString Track::formattedDuration() const {
    const int total = m_fields->durationSeconds;
    // Negative lengths count as unknown too. The two fields below are padded to at least two
    // digits: 185 seconds gives "03:05" and 6000 gives "100:00".
    if (total < 1) return QStringLiteral("--:--");
    return QStringLiteral("%1:%2").arg(total / 60, 2, 10, QLatin1Char('0')).arg(total % 60, 2, 10, QLatin1Char('0'));
}

QString Track::formattedSize() const {
    if (m_fields->fileSizeBytes <= 0) return QString();
    // A megabyte is 1024 * 1024 bytes here, so 5242880 bytes show as "5.0 MB". A very small file
    // of known size can round to "0.0 MB".
    const double megabytes = static_cast<double>(m_fields->fileSizeBytes) / 1048576.0;
    return QString::number(megabytes, 'f', 1) + QStringLiteral(" MB");
}

QString Track::qualityBadge() const {
    // Upper case is for display only; the stored format keeps its spelling.
    const QString format = m_fields->audioFormat.toUpper();
    if (m_fields->bitrateKbps < 1) return format;
    return format + QStringLiteral(" \u2022 ") + QString::number(m_fields->bitrateKbps) + QStringLiteral("kbps");
}

QString Track::plainVideoIdText() const { return plainVideoId(*this); }

// The path is tested for presence before it is read, so a track without a local file is simply not
// a video. The disk is not consulted.
bool Track::hasVideoFile() const { return m_fields->localFilePath && isVideoFilePath(*m_fields->localFilePath); }

QString plainVideoId(const Track& track) {
    // A stored video id wins and is returned as it is, without taking off a prefix. Only without
    // one does the track's id serve: "yt_abc" gives "abc".
    if (const auto& videoId = track.youtubeVideoId()) return *videoId;
    return withoutVideoIdPrefix(track.id());
}

QString withoutVideoIdPrefix(const QString& id) {
    for (const QLatin1String prefix : {QLatin1String("yt_"), QLatin1String("vault_")}) {
        // Returning at the first match takes off one prefix at most: "vault_yt_x" becomes "yt_x".
        // An id with neither prefix comes back unchanged.
        if (id.startsWith(prefix)) return id.mid(prefix.size());
    }
    return id;
}

bool isVideoFilePath(const QString& path) {
    // Static so the pattern is built once, not for every track asked. It is anchored at the end:
    // "clip.MP4" matches, "clip.mp4.part" does not.
    static const QRegularExpression videoExtension(QStringLiteral("\\.(mp4|mkv|webm|avi|mov)$"),
                                                   QRegularExpression::CaseInsensitiveOption);
    return videoExtension.match(path).hasMatch();
}

qsizetype indexOfTrackId(const QList<Track>& tracks, const QString& id) {
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        if (tracks.at(i).id() == id) return i;
    }
    return -1;
}

qsizetype indexOfTrack(const QList<Track>& tracks, const Track& track) {
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        // Compares addresses, not contents. This pass must finish before ids are tried: in a list
        // holding separate records with ids a, b, a, looking for the last gives 2, where an id
        // search would stop at 0. Copies of one record cannot be told apart, so the first of them
        // is found.
        if (&tracks.at(i).fields() == &track.fields()) return i;
    }
    // Reached when the track was rebuilt, for example by copyWith or from a row, and so no longer
    // shares the list's record.
    return indexOfTrackId(tracks, track.id());
}

} // namespace velmora
