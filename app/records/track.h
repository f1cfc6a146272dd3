#pragma once

#include "records/enums.h"
#include "records/record_row.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace velmora {

// Everything a Track holds. The defaults are what a track is assumed to be
// when nothing better is known; a stored row missing a column reads back with
// the same defaults. addedAt defaults to the moment the fields are built.
// Every member has an initializer (even just {}) so designated initializers
// can name only the fields that matter without tripping
// -Wmissing-field-initializers; the same holds for the other field structs.
struct TrackFields {
    QString id{};
    QString title = QStringLiteral("Canción desconocida");
    QString artist = QStringLiteral("Artista desconocido");
    QString album = QStringLiteral("Single");
    int durationSeconds = 0;
    TrackSource source = TrackSource::YouTubeStream;
    std::optional<QString> localFilePath{};
    std::optional<QString> localCoverPath{};
    std::optional<QString> youtubeVideoId{};
    std::optional<QString> thumbnailUrl{};
    QString audioFormat = QStringLiteral("M4A");
    int bitrateKbps = 160;
    qint64 fileSizeBytes = 0;
    bool isFavorite = false;
    QDateTime addedAt = QDateTime::currentDateTime();
    // What a file's tags say beyond the names; 0 or empty while unknown.
    int trackNumber = 0;
    int year = 0;
    QString genre{};
    // The indexed file's modification time (ms since the epoch): with its size
    // it tells a rescan whether the file changed. 0 for anything not indexed.
    qint64 fileModifiedMs = 0;
};

// The fields that change after a track exists: playback learns the length,
// the user marks favourites, imports and downloads attach files. Unset means
// "keep", so these fields can be changed but never cleared this way.
struct TrackChanges {
    std::optional<int> durationSeconds{};
    std::optional<bool> isFavorite{};
    std::optional<QString> localCoverPath{};
    std::optional<QString> localFilePath{};
    std::optional<TrackSource> source{};
};

// One playable item of the library, a result list or the queue. Immutable:
// a change builds a new Track that replaces the old one. There is no equality;
// tracks are identified by id.
class Track {
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString artist READ artist CONSTANT)
    Q_PROPERTY(QString album READ album CONSTANT)
    Q_PROPERTY(int durationSeconds READ durationSeconds CONSTANT)
    Q_PROPERTY(velmora::TrackSource source READ source CONSTANT)
    // QML has no "none"; an absent text reads as "".
    Q_PROPERTY(QString localFilePath READ localFilePathText CONSTANT)
    Q_PROPERTY(QString localCoverPath READ localCoverPathText CONSTANT)
    Q_PROPERTY(QString youtubeVideoId READ youtubeVideoIdText CONSTANT)
    Q_PROPERTY(QString thumbnailUrl READ thumbnailUrlText CONSTANT)
    Q_PROPERTY(QString audioFormat READ audioFormat CONSTANT)
    Q_PROPERTY(int bitrateKbps READ bitrateKbps CONSTANT)
    Q_PROPERTY(qint64 fileSizeBytes READ fileSizeBytes CONSTANT)
    Q_PROPERTY(bool isFavorite READ isFavorite CONSTANT)
    Q_PROPERTY(QDateTime addedAt READ addedAt CONSTANT)
    Q_PROPERTY(QString formattedDuration READ formattedDuration CONSTANT)
    Q_PROPERTY(QString formattedSize READ formattedSize CONSTANT)
    Q_PROPERTY(QString qualityBadge READ qualityBadge CONSTANT)
    // The bare video id behind the track (see plainVideoId below).
    Q_PROPERTY(QString plainVideoId READ plainVideoIdText CONSTANT)
    // Whether its local file is one with a picture (judged by the extension).
    Q_PROPERTY(bool hasVideoFile READ hasVideoFile CONSTANT)

public:
    Track();
    explicit Track(TrackFields fields);

    const QString& id() const { return m_fields->id; }
    const QString& title() const { return m_fields->title; }
    const QString& artist() const { return m_fields->artist; }
    const QString& album() const { return m_fields->album; }
    int durationSeconds() const { return m_fields->durationSeconds; }
    TrackSource source() const { return m_fields->source; }
    const std::optional<QString>& localFilePath() const { return m_fields->localFilePath; }
    const std::optional<QString>& localCoverPath() const { return m_fields->localCoverPath; }
    const std::optional<QString>& youtubeVideoId() const { return m_fields->youtubeVideoId; }
    const std::optional<QString>& thumbnailUrl() const { return m_fields->thumbnailUrl; }
    const QString& audioFormat() const { return m_fields->audioFormat; }
    int bitrateKbps() const { return m_fields->bitrateKbps; }
    qint64 fileSizeBytes() const { return m_fields->fileSizeBytes; }
    bool isFavorite() const { return m_fields->isFavorite; }
    const QDateTime& addedAt() const { return m_fields->addedAt; }
    int trackNumber() const { return m_fields->trackNumber; }
    int year() const { return m_fields->year; }
    const QString& genre() const { return m_fields->genre; }
    qint64 fileModifiedMs() const { return m_fields->fileModifiedMs; }

    QString localFilePathText() const { return m_fields->localFilePath.value_or(QString()); }
    QString localCoverPathText() const { return m_fields->localCoverPath.value_or(QString()); }
    QString youtubeVideoIdText() const { return m_fields->youtubeVideoId.value_or(QString()); }
    QString thumbnailUrlText() const { return m_fields->thumbnailUrl.value_or(QString()); }
    QString plainVideoIdText() const;
    bool hasVideoFile() const;

    const TrackFields& fields() const { return *m_fields; }

    // The library database row, columns in their stored order.
    RecordRow toMap() const;
    // Tolerant of missing or odd values (older rows, hand edits); only a row
    // without a text id throws RecordFormatError.
    static Track fromMap(const RecordRow& row);

    Track copyWith(const TrackChanges& changes) const;

    std::chrono::seconds duration() const { return std::chrono::seconds(m_fields->durationSeconds); }
    // "mm:ss" with minutes growing past two digits; "--:--" while unknown.
    QString formattedDuration() const;
    // "5.0 MB"; empty while the size is unknown.
    QString formattedSize() const;
    // "M4A • 160kbps", or just the format when the rate is unknown.
    QString qualityBadge() const;

private:
    // Shared, never changed: copying a track into a queue or a filtered list
    // costs one reference count, not a copy of every field.
    std::shared_ptr<const TrackFields> m_fields;
};

// The bare video id behind a track: its stored video id, or else its id with
// the prefix that search results and downloads add taken off.
QString plainVideoId(const Track& track);

// An id with one leading "yt_" or "vault_" taken off: an id like "yt_vault_x"
// keeps "vault_x".
QString withoutVideoIdPrefix(const QString& id);

// Position of the first track with this id, or -1.
qsizetype indexOfTrackId(const QList<Track>& tracks, const QString& id);

// Position of this very track (the same shared record), else of the first
// with its id, or -1. The first look compares no texts, which keeps it fast in
// a long library when the track came from that library.
qsizetype indexOfTrack(const QList<Track>& tracks, const Track& track);

// Whether a media file has a picture worth showing, judged by its extension.
bool isVideoFilePath(const QString& path);

} // namespace velmora

// A track is one shared pointer, which moves by plain copying of its bytes:
// lists of tracks grow with one reallocation instead of moving each track.
Q_DECLARE_TYPEINFO(velmora::Track, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(velmora::Track)
