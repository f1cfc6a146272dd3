/*
 * Checks how track, playlist and download records are read from rows, written back, copied and
 * turned into display text. Reading goes through fromMap, which gives defaults for missing or
 * unusable columns but throws when the id is not text. toMap produces the stored form, and round
 * trips through both have to preserve the compared fields. The copy tests then establish what
 * copyWith replaces and what it carries over. Many tests loop over a table of inputs and expected
 * results and put the input into the failure message, so a new case is usually one more table row.
 */
#include "records/date_time_text.h"
#include "records/download_task_item.h"
#include "records/enums.h"
#include "records/playlist_model.h"
#include "records/record_format_error.h"
#include "records/record_row.h"
#include "records/track.h"
#include "records/track_source_style.h"

#include <QMetaProperty>
#include <QRegularExpression>
#include <QVariantList>

#include <gtest/gtest.h>

#include "support/qt_printing.h"

#include <cmath>
#include <optional>
#include <ostream>

// The test framework finds PrintTo by argument-dependent lookup, so it has to sit in the namespace
// of QDateTime. These macros open that namespace when Qt is built inside one. Milliseconds are
// printed because two compared times may differ in nothing else.
QT_BEGIN_NAMESPACE
// Readable failure messages for the Qt types compared below.
static void PrintTo(const QDateTime& dateTime, std::ostream* out) {
    *out << dateTime.toString(Qt::ISODateWithMs).toStdString();
}
QT_END_NAMESPACE

namespace velmora {
namespace {

// A null that still carries the QString type, unlike a plain QVariant(), which has no type at all.
// Readers have to treat both as missing.
const QVariant kNullText{QMetaType::fromType<QString>()};

// No zone is given, so this is local time, the form in which times are stored. A fixed value lets
// separately built tracks compare equal.
const QDateTime kAddedAt{QDate(2024, 3, 5), QTime(7, 8, 9, 123)};

// Sets the optional texts and picks values away from the defaults, such as 128 kbps instead of
// 160, so a field dropped by a copy or round trip shows up. The size of 5,000,000,000 bytes
// exceeds 32 bits and exposes a narrowing conversion.
Track fullTrack() {
    return Track(TrackFields{
        .id = QStringLiteral("vault_abc123"),
        .title = QStringLiteral("Canción de prueba"),
        .artist = QStringLiteral("Intérprete"),
        .album = QStringLiteral("Álbum"),
        .durationSeconds = 215,
        .source = TrackSource::Vault,
        .localFilePath = QStringLiteral("/home/u/vault/abc123.m4a"),
        .localCoverPath = QStringLiteral("/home/u/vault/abc123.jpg"),
        .youtubeVideoId = QStringLiteral("abc123"),
        .thumbnailUrl = QStringLiteral("https://i.ytimg.com/vi/abc123/hq.jpg"),
        .audioFormat = QStringLiteral("OPUS/M4A"),
        .bitrateKbps = 128,
        .fileSizeBytes = 5'000'000'000LL,
        .isFavorite = false,
        .addedAt = kAddedAt,
    });
}

// Puts a valid id beside the column under test, because fromMap throws without one before the
// column could be judged.
RecordRow rowWith(const QString& key, const QVariant& value) {
    return {{QStringLiteral("id"), QStringLiteral("yt_x")}, {key, value}};
}

// Compares every field, so "keeps everything else" checks cannot miss one.
void expectSameFields(const Track& actual, const Track& expected) {
    EXPECT_EQ(actual.id(), expected.id());
    EXPECT_EQ(actual.title(), expected.title());
    EXPECT_EQ(actual.artist(), expected.artist());
    EXPECT_EQ(actual.album(), expected.album());
    EXPECT_EQ(actual.durationSeconds(), expected.durationSeconds());
    EXPECT_EQ(actual.source(), expected.source());
    EXPECT_EQ(actual.localFilePath(), expected.localFilePath());
    EXPECT_EQ(actual.localCoverPath(), expected.localCoverPath());
    EXPECT_EQ(actual.youtubeVideoId(), expected.youtubeVideoId());
    EXPECT_EQ(actual.thumbnailUrl(), expected.thumbnailUrl());
    EXPECT_EQ(actual.audioFormat(), expected.audioFormat());
    EXPECT_EQ(actual.bitrateKbps(), expected.bitrateKbps());
    EXPECT_EQ(actual.fileSizeBytes(), expected.fileSizeBytes());
    EXPECT_EQ(actual.isFavorite(), expected.isFavorite());
    EXPECT_EQ(actual.addedAt(), expected.addedAt());
}

// ---- Track rows -----------------------------------------------------------

TEST(RecordsTrackRow, RowWithOnlyAnIdReadsWithDefaults) {
    // A missing added_at becomes the current time, which has no fixed expected value. Taking the
    // clock before and after the call brackets it.
    const QDateTime before = QDateTime::currentDateTime();
    const Track t = Track::fromMap({{QStringLiteral("id"), QStringLiteral("yt_x")}});
    const QDateTime after = QDateTime::currentDateTime();

    EXPECT_EQ(t.id(), "yt_x");
    EXPECT_EQ(t.title(), QStringLiteral("Canción desconocida"));
    EXPECT_EQ(t.artist(), "Artista desconocido");
    EXPECT_EQ(t.album(), "Single");
    EXPECT_EQ(t.durationSeconds(), 0);
    EXPECT_EQ(t.source(), TrackSource::YouTubeStream);
    // Tests that the optional holds no value. A path that is set but empty would count as true
    // here and fail.
    EXPECT_FALSE(t.localFilePath());
    EXPECT_FALSE(t.localCoverPath());
    EXPECT_FALSE(t.youtubeVideoId());
    EXPECT_FALSE(t.thumbnailUrl());
    EXPECT_EQ(t.audioFormat(), "M4A");
    EXPECT_EQ(t.bitrateKbps(), 160);
    EXPECT_EQ(t.fileSizeBytes(), 0);
    EXPECT_FALSE(t.isFavorite());
    EXPECT_GE(t.addedAt(), before);
    EXPECT_LE(t.addedAt(), after);
    EXPECT_EQ(t.qualityBadge(), QStringLiteral("M4A \u2022 160kbps"));
}

// Covers three kinds of null: typed null text, a typed null number and a variant without a type.
// Each has to give the same result as an absent column, so the null bitrate reads as 160 and not
// as 0.
TEST(RecordsTrackRow, NullColumnsCountAsMissing) {
    const Track t = Track::fromMap({
        {QStringLiteral("id"), QStringLiteral("yt_x")},
        {QStringLiteral("title"), kNullText},
        {QStringLiteral("duration_seconds"), QVariant(QMetaType::fromType<qlonglong>())},
        {QStringLiteral("local_file_path"), kNullText},
        {QStringLiteral("bitrate_kbps"), QVariant()},
        {QStringLiteral("added_at"), kNullText},
    });
    EXPECT_EQ(t.title(), QStringLiteral("Canción desconocida"));
    EXPECT_EQ(t.durationSeconds(), 0);
    EXPECT_FALSE(t.localFilePath());
    EXPECT_EQ(t.bitrateKbps(), 160);
    EXPECT_TRUE(t.addedAt().isValid());
}

// Empty text is a value and stays empty, so the title does not fall back to its default. A number
// in a text column is not converted: the artist 42 gives the default name, and the thumbnail 7
// leaves the optional unset.
TEST(RecordsTrackRow, TextColumnsKeepEmptyTextAndIgnoreOtherKinds) {
    const Track t = Track::fromMap({
        {QStringLiteral("id"), QStringLiteral("yt_x")},
        {QStringLiteral("title"), QString()},
        {QStringLiteral("artist"), 42},
        {QStringLiteral("local_file_path"), QStringLiteral("")},
        {QStringLiteral("thumbnail_url"), 7},
    });
    EXPECT_EQ(t.title(), "");
    EXPECT_EQ(t.artist(), "Artista desconocido");
    // A null QString equals an empty one, so this shows that the optional is set and its text is
    // empty, not which of the two it holds.
    EXPECT_EQ(t.localFilePath(), std::optional<QString>(QString()));
    EXPECT_FALSE(t.thumbnailUrl());
}

TEST(RecordsTrackRow, NumbersOfAnyKindTruncateTowardZero) {
    struct Case {
        const char* key;
        QVariant value;
        // Wide enough for file sizes. Durations are held to the range of int, which is why 1e30 is
        // expected as 2147483647.
        qint64 expected;
    };
    // Fractions are cut toward zero, so -1.9 becomes -1 and not -2. Numbers too large for the
    // field stop at its maximum. Text is not parsed: "215" gives the default duration 0 and "320"
    // the default bitrate 160, as NaN does. A bitrate of 0 is a real value and is kept.
    const Case cases[] = {
        {"duration_seconds", 215.8, 215},
        {"duration_seconds", -1.9, -1},
        {"duration_seconds", QVariant::fromValue<qlonglong>(300), 300},
        {"duration_seconds", QVariant::fromValue<uint>(12u), 12},
        {"duration_seconds", QVariant::fromValue<float>(9.99f), 9},
        {"duration_seconds", QStringLiteral("215"), 0},
        {"duration_seconds", 1e30, 2147483647},
        {"bitrate_kbps", 127.99, 127},
        {"bitrate_kbps", 0, 0},
        {"bitrate_kbps", QStringLiteral("320"), 160},
        {"bitrate_kbps", std::nan(""), 160},
        {"file_size_bytes", QVariant::fromValue<qlonglong>(5'000'000'000LL), 5'000'000'000LL},
        {"file_size_bytes", 1048575.9, 1048575},
        {"file_size_bytes", QVariant::fromValue<qulonglong>(~0ULL), 9223372036854775807LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.toString().toStdString());
        const QString key = QString::fromLatin1(c.key);
        // Reading the column back through toMap picks the matching field.
        EXPECT_EQ(Track::fromMap(rowWith(key, c.value)).toMap().value(key).toLongLong(), c.expected);
    }
}

// The number is truncated first and then compared with 1: 1.9 becomes 1 and counts, 0.99 becomes 0
// and does not. A 2 is not a favourite either, so this is no test for non-zero. The text "1" is
// not a number here.
TEST(RecordsTrackRow, FavouriteExactlyWhenTruncatedNumberIsOne) {
    struct Case {
        QVariant value;
        bool expected;
    };
    const Case cases[] = {
        {1, true},           {1.9, true}, {QVariant::fromValue<qlonglong>(1), true},
        {true, true},        {0, false},  {2, false},
        {0.99, false},       {-1, false}, {QStringLiteral("1"), false},
        {QVariant(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(Track::fromMap(rowWith(QStringLiteral("is_favorite"), c.value)).isFavorite(), c.expected);
    }
}

TEST(RecordsTrackRow, UnknownSourcesReadAsStream) {
    struct Case {
        QVariant value;
        TrackSource expected;
    };
    // Stored names match exactly, including case and spaces, so "Vault" and " device" both fall
    // back to the stream source instead of throwing.
    const Case cases[] = {
        {QStringLiteral("vault"), TrackSource::Vault},
        {QStringLiteral("device"), TrackSource::Device},
        {QStringLiteral("youtube_stream"), TrackSource::YouTubeStream},
        {QStringLiteral("YouTube"), TrackSource::YouTubeStream},
        {QStringLiteral("Vault"), TrackSource::YouTubeStream},
        {QStringLiteral(" device"), TrackSource::YouTubeStream},
        {0, TrackSource::YouTubeStream},
        {QVariant(), TrackSource::YouTubeStream},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(Track::fromMap(rowWith(QStringLiteral("source"), c.value)).source(), c.expected);
    }
}

TEST(RecordsTrackRow, AddedAtAcceptsMicrosecondsAndFallsBackToNow) {
    const auto addedAt = [](const QVariant& value) {
        return Track::fromMap(rowWith(QStringLiteral("added_at"), value)).addedAt();
    };
    // QDateTime keeps milliseconds, so the microseconds .123456 are cut to .123.
    EXPECT_EQ(addedAt(QStringLiteral("2024-03-05T07:08:09.123456")), QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 123)));
    EXPECT_EQ(addedAt(QStringLiteral("2024-03-05T07:08:09")), QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));

    const QDateTime before = QDateTime::currentDateTime();
    // Unreadable text, empty text and a number all lead to the current time. A number is not taken
    // as a time, and a bad date does not reject the row.
    for (const QVariant& bad : {QVariant(QStringLiteral("ayer")), QVariant(QStringLiteral("")), QVariant(1709622489)}) {
        SCOPED_TRACE(bad.toString().toStdString());
        EXPECT_GE(addedAt(bad), before);
    }
}

TEST(RecordsTrackRow, RowsWithoutTextIdAreRejected) {
    // The id has no default. It may be absent, a number or null, and in each case both record
    // types have to throw.
    const RecordRow rows[] = {
        {{QStringLiteral("title"), QStringLiteral("Sin id")}},
        {{QStringLiteral("id"), 42}},
        {{QStringLiteral("id"), kNullText}},
    };
    for (const RecordRow& row : rows) {
        EXPECT_THROW(Track::fromMap(row), RecordFormatError);
        EXPECT_THROW(PlaylistModel::fromMap(row), RecordFormatError);
    }
}

TEST(RecordsTrackRow, ToMapWritesColumnsInStoredOrderAndForms) {
    const Track withNones = Track(TrackFields{.id = QStringLiteral("yt_x"), .isFavorite = true});
    const RecordRow row = withNones.toMap();

    // Lists of keys compare in order, so moving a column breaks this test as surely as renaming
    // one. The last four columns are written even though the track was built without values for
    // them.
    EXPECT_EQ(row.keys(),
              (QList<QString>{"id", "title", "artist", "album", "duration_seconds", "source", "local_file_path",
                              "local_cover_path", "youtube_video_id", "thumbnail_url", "audio_format", "bitrate_kbps",
                              "file_size_bytes", "is_favorite", "added_at", "track_number", "year", "genre",
                              "file_modified_ms"}));
    EXPECT_EQ(row.value("source"), QVariant(QStringLiteral("youtube_stream")));
    // An unset optional is written as a null column instead of being left out, so the set of keys
    // stays the same for each track.
    EXPECT_TRUE(row.value("local_file_path").isNull());
    EXPECT_TRUE(row.value("thumbnail_url").isNull());
    EXPECT_EQ(row.value("is_favorite"), QVariant(1));
    EXPECT_EQ(fullTrack().toMap().value("is_favorite"), QVariant(0));
    EXPECT_EQ(fullTrack().toMap().value("added_at"), QVariant(QStringLiteral("2024-03-05T07:08:09.123")));

    // This list is kept by hand: a new source has to be added here to have its stored name checked
    // in both directions.
    const TrackSource sources[] = {TrackSource::Vault, TrackSource::Device, TrackSource::YouTubeStream};
    for (TrackSource source : sources) {
        const Track t = fullTrack().copyWith({.source = source});
        EXPECT_EQ(Track::fromMap(t.toMap()).source(), source) << enumText(source).toStdString();
    }
}

TEST(RecordsTrackRow, ToMapThenFromMapGivesTheSameFields) {
    expectSameFields(Track::fromMap(fullTrack().toMap()), fullTrack());

    // Zeros and unset optionals have to survive as they are. If a bitrate of 0 were written as
    // null, it would come back as 160, and an unset path must not return as empty text.
    const Track sparse(TrackFields{.id = QStringLiteral("device_9a"),
                                   .durationSeconds = 0,
                                   .source = TrackSource::Device,
                                   .bitrateKbps = 0,
                                   .isFavorite = true,
                                   .addedAt = kAddedAt});
    expectSameFields(Track::fromMap(sparse.toMap()), sparse);
}

// ---- Track copies and display texts ----------------------------------------

TEST(RecordsTrackCopy, CopyWithChangesOnlyTheGivenFields) {
    const Track original = fullTrack();

    const Track favourite = original.copyWith({.isFavorite = true});
    EXPECT_TRUE(favourite.isFavorite());
    // Switching the flag back and comparing with the original shows whether the first copy lost
    // anything else on the way.
    expectSameFields(favourite.copyWith({.isFavorite = false}), original);

    expectSameFields(original.copyWith({}), original);

    // Designated initialisers have to follow the order in which the members are declared, so this
    // order is tied to the TrackChanges struct. Reordering its members stops these calls from
    // compiling.
    const Track all = original.copyWith({.durationSeconds = 61,
                                         .isFavorite = true,
                                         .localCoverPath = QStringLiteral("/c.png"),
                                         .localFilePath = QStringLiteral("/m.mp4"),
                                         .source = TrackSource::Device});
    EXPECT_EQ(all.durationSeconds(), 61);
    EXPECT_EQ(all.localCoverPath(), QStringLiteral("/c.png"));
    EXPECT_EQ(all.localFilePath(), QStringLiteral("/m.mp4"));
    EXPECT_EQ(all.source(), TrackSource::Device);
    const Track back = all.copyWith({.durationSeconds = original.durationSeconds(),
                                     .isFavorite = false,
                                     .localCoverPath = original.localCoverPath(),
                                     .localFilePath = original.localFilePath(),
                                     .source = original.source()});
    expectSameFields(back, original);
}

// An unset change means "leave as it is", so passing nullopt cannot clear a path.
TEST(RecordsTrackCopy, UnsetPathsKeepTheirValue) {
    const Track t = fullTrack().copyWith({.localCoverPath = std::nullopt, .localFilePath = std::nullopt});
    EXPECT_EQ(t.localCoverPath(), fullTrack().localCoverPath());
    EXPECT_EQ(t.localFilePath(), fullTrack().localFilePath());
}

TEST(RecordsTrackText, FormattedDuration) {
    // Minutes are not carried over into hours: 3725 seconds are 62 * 60 + 5 and read "62:05", and
    // from 100 minutes on the text grows by a digit. Zero and negative durations show dashes.
    const std::pair<int, const char*> cases[] = {
        {-5, "--:--"}, {0, "--:--"},  {1, "00:01"},    {59, "00:59"},
        {60, "01:00"}, {65, "01:05"}, {3725, "62:05"}, {6000, "100:00"},
    };
    for (const auto& [seconds, expected] : cases) {
        const Track t(TrackFields{.id = QStringLiteral("x"), .durationSeconds = seconds});
        EXPECT_EQ(t.formattedDuration(), QString::fromLatin1(expected)) << seconds;
        // The raw duration is not cleaned up like the text, so -5 stays -5 seconds.
        EXPECT_EQ(t.duration(), std::chrono::seconds(seconds));
    }
}

TEST(RecordsTrackText, FormattedSize) {
    // One MB is 1048576 bytes here, rounded to one decimal: 1572864 bytes are 1.5, and
    // 5,000,000,000 bytes are 4768.37, shown as 4768.4. A single byte still shows "0.0 MB", while
    // zero and negative sizes give empty text.
    const std::pair<qint64, const char*> cases[] = {
        {-1, ""},
        {0, ""},
        {1, "0.0 MB"},
        {1048575, "1.0 MB"},
        {1572864, "1.5 MB"},
        {5242880, "5.0 MB"},
        {5'000'000'000LL, "4768.4 MB"},
    };
    for (const auto& [bytes, expected] : cases) {
        const Track t(TrackFields{.id = QStringLiteral("x"), .fileSizeBytes = bytes});
        EXPECT_EQ(t.formattedSize(), QString::fromLatin1(expected)) << bytes;
    }
}

TEST(RecordsTrackText, QualityBadge) {
    struct Case {
        const char* format;
        int bitrate;
        QString expected;
    };
    // The format is put in upper case, and the bitrate part appears when it is above zero. With 0
    // or -1 the format stands alone, without the separator.
    const Case cases[] = {
        {"m4a", 160, QStringLiteral("M4A \u2022 160kbps")},
        {"Opus/m4a", 1, QStringLiteral("OPUS/M4A \u2022 1kbps")},
        {"mp3", 0, QStringLiteral("MP3")},
        {"flac", -1, QStringLiteral("FLAC")},
    };
    for (const Case& c : cases) {
        const Track t(TrackFields{
            .id = QStringLiteral("x"), .audioFormat = QString::fromLatin1(c.format), .bitrateKbps = c.bitrate});
        EXPECT_EQ(t.qualityBadge(), c.expected) << c.format << ' ' << c.bitrate;
    }
}

TEST(RecordsTrackText, GadgetPropertiesForQml) {
    // Reads by name through the meta-object, the way QML does. An unknown name gives an invalid
    // variant, so a renamed property fails the comparisons here although the C++ getters still
    // compile.
    const auto property = [](const Track& t, const char* name) {
        const QMetaObject& meta = Track::staticMetaObject;
        return meta.property(meta.indexOfProperty(name)).readOnGadget(&t);
    };
    const Track bare(TrackFields{.id = QStringLiteral("yt_x")});
    // QML has no std::optional, so an unset path appears as an empty string and not as an invalid
    // value.
    EXPECT_EQ(property(bare, "localFilePath"), QVariant(QString()));
    EXPECT_EQ(property(fullTrack(), "localFilePath"), QVariant(*fullTrack().localFilePath()));
    EXPECT_EQ(property(fullTrack(), "formattedDuration"), QVariant(QStringLiteral("03:35")));
    EXPECT_EQ(property(fullTrack(), "qualityBadge"), QVariant(fullTrack().qualityBadge()));
    EXPECT_EQ(property(fullTrack(), "source").value<TrackSource>(), TrackSource::Vault);
    EXPECT_EQ(property(fullTrack(), "fileSizeBytes").toLongLong(), 5'000'000'000LL);
}

// ---- Shared helpers ---------------------------------------------------------

TEST(RecordsHelpers, PlainVideoId) {
    struct Case {
        const char* id;
        std::optional<QString> videoId;
        const char* expected;
    };
    // A video id that is set wins, even when it is empty, as the last case shows. Otherwise one
    // leading "yt_" or "vault_" is removed, and only once: "yt_vault_x" becomes "vault_x". The
    // match is case-sensitive and bound to the start, and "device_" ids stay whole.
    const Case cases[] = {
        {"yt_abc", std::nullopt, "abc"},          {"vault_local_1f", std::nullopt, "local_1f"},
        {"device_9a", std::nullopt, "device_9a"}, {"yt_vault_x", std::nullopt, "vault_x"},
        {"vault_yt_x", std::nullopt, "yt_x"},     {"YT_abc", std::nullopt, "YT_abc"},
        {"xyt_abc", std::nullopt, "xyt_abc"},     {"yt_", std::nullopt, ""},
        {"yt_abc", QStringLiteral("zzz"), "zzz"}, {"yt_abc", QString(), ""},
    };
    for (const Case& c : cases) {
        const Track t(TrackFields{.id = QString::fromLatin1(c.id), .youtubeVideoId = c.videoId});
        EXPECT_EQ(plainVideoId(t), QString::fromLatin1(c.expected)) << c.id;
    }
}

TEST(RecordsHelpers, IsVideoFilePath) {
    // The text after the last dot decides, regardless of case. That excludes "a.mp4.part", a file
    // named "mp4" without a dot, and an ending followed by a space.
    const std::pair<const char*, bool> cases[] = {
        {"/m/clip.mp4", true},  {"/m/CLIP.MKV", true}, {"/m/a.WebM", true}, {"/m/a.avi", true},
        {"C:\\v\\a.Mov", true}, {"/m/a.m4a", false},   {"/m/a.mp3", false}, {"/m/a.mp4.part", false},
        {"/m/mp4", false},      {"/m/a.mp4 ", false},  {"", false},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(isVideoFilePath(QString::fromLatin1(path)), expected) << path;
}

TEST(RecordsHelpers, EnumText) {
    EXPECT_EQ(enumText(LoopMode::Off), "LoopMode.Off");
    EXPECT_EQ(enumText(LoopMode::All), "LoopMode.All");
    EXPECT_EQ(enumText(TrackSource::YouTubeStream), "TrackSource.YouTubeStream");
    EXPECT_EQ(enumText(DownloadStatus::Failed), "DownloadStatus.Failed");
    EXPECT_EQ(enumText(VideoDisplayMode::Fullscreen), "VideoDisplayMode.Fullscreen");
    EXPECT_EQ(enumText(LibraryFilter::Favorites), "LibraryFilter.Favorites");
    // A value without an enumerator gives its number after the type name instead of empty text.
    EXPECT_EQ(enumText(static_cast<LoopMode>(7)), "LoopMode.7");
}

TEST(RecordsHelpers, SourceStyle) {
    EXPECT_EQ(sourceLabel(TrackSource::Vault), "Velmora Vault");
    EXPECT_EQ(sourceLabel(TrackSource::Device), "En Dispositivo");
    EXPECT_EQ(sourceLabel(TrackSource::YouTubeStream), "YouTube Stream");
    // rgba() packs the colour as 0xAARRGGBB, so the leading FF requires full opacity.
    EXPECT_EQ(sourceColor(TrackSource::Vault).rgba(), 0xFF10B981u);
    EXPECT_EQ(sourceColor(TrackSource::Device).rgba(), 0xFFF59E0Bu);
    EXPECT_EQ(sourceColor(TrackSource::YouTubeStream).rgba(), 0xFFFF3D71u);
}

TEST(RecordsHelpers, RecordRowKeepsInsertionOrder) {
    // A repeated key keeps its first position and takes the last value: b, a, b gives the keys b,
    // a with b equal to 3. The later insert of a likewise overwrites it in place, while c goes to
    // the end.
    RecordRow row{{"b", 1}, {"a", 2}, {"b", 3}};
    row.insert("c", 4);
    row.insert("a", 5);
    EXPECT_EQ(row.keys(), (QList<QString>{"b", "a", "c"}));
    EXPECT_EQ(row.value("b"), QVariant(3));
    EXPECT_EQ(row.value("a"), QVariant(5));
    EXPECT_FALSE(row.contains("z"));
    EXPECT_FALSE(row.value("z").isValid());

    // A QVariantMap is sorted by key and has no insertion order to hand on, so values and size are
    // checked here but not the order.
    const RecordRow fromMap = RecordRow::fromVariantMap({{"id", "p"}, {"name", "n"}});
    EXPECT_EQ(fromMap.value("name"), QVariant(QStringLiteral("n")));
    EXPECT_EQ(fromMap.size(), 2);
}

// ---- Date-time text ----------------------------------------------------------

TEST(RecordsDateTime, WritesLocalMillisecondsWithoutZone) {
    EXPECT_EQ(toIsoLocalText(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 123))), "2024-03-05T07:08:09.123");
    // The three millisecond digits are written even when they are zero.
    EXPECT_EQ(toIsoLocalText(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 0))), "1999-12-31T23:59:00.000");

    // An instant given in another zone is written as local wall-clock time,
    // so reading it back as local time lands on the same instant.
    const QDateTime elsewhere(QDate(2024, 7, 1), QTime(12, 30, 0, 5), Qt::OffsetFromUTC, 5 * 3600 + 1800);
    const QString text = toIsoLocalText(elsewhere);
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$)")).match(text).hasMatch())
        << text.toStdString();
    // QDateTime equality compares instants, so the two sides may show different wall-clock times
    // and still match.
    EXPECT_EQ(parseIsoDateTime(text), elsewhere);
}

TEST(RecordsDateTime, ParsesWithAndWithoutFractions) {
    const QDate day(2024, 3, 5);
    struct Case {
        const char* text;
        std::optional<QDateTime> expected;
    };
    // A fraction is read as a decimal, so ".5" means 500 milliseconds and not 5. An offset is
    // subtracted to reach UTC: 07:08:09+02:00 is 05:08:09. Dates that do not exist, such as 30
    // February, are refused and not moved on to the next valid day.
    const Case cases[] = {
        {"2024-03-05T07:08:09.123456", QDateTime(day, QTime(7, 8, 9, 123))},
        {"2024-03-05T07:08:09.123", QDateTime(day, QTime(7, 8, 9, 123))},
        {"2024-03-05T07:08:09.5", QDateTime(day, QTime(7, 8, 9, 500))},
        {"2024-03-05T07:08:09", QDateTime(day, QTime(7, 8, 9))},
        {"2024-03-05T07:08:09.5Z", QDateTime(day, QTime(7, 8, 9, 500), Qt::UTC)},
        {"2024-03-05T07:08:09+02:00", QDateTime(day, QTime(5, 8, 9), Qt::UTC)},
        {"", std::nullopt},
        {"ayer", std::nullopt},
        {"2024-13-05T07:08:09", std::nullopt},
        {"2024-02-30T07:08:09", std::nullopt},
        // The exact form the library writes, read by its own fast path, and near misses.
        {"2024-02-30T07:08:09.123", std::nullopt},
        {"2024-03-05T24:08:09.123", std::nullopt},
        {"2024-03-05 07:08:09.123", QDateTime(day, QTime(7, 8, 9, 123))},
        {" 2024-03-05T07:08:09.123 ", QDateTime(day, QTime(7, 8, 9, 123))},
        {"2024-03-05T07:08:09.1x3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseIsoDateTime(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed, c.expected);
        // Equality ignores how a time is expressed, so the conversion to local time needs its own
        // check. Rejected texts hold no value to look at.
        if (parsed) {
            EXPECT_EQ(parsed->timeSpec(), Qt::LocalTime);
        }
    }
}

// ---- Playlists ---------------------------------------------------------------

TEST(RecordsPlaylistRow, TrackIdListForms) {
    struct Case {
        QVariant json;
        QStringList expected;
    };
    // Elements that are not strings turn into text, with objects and arrays as compact JSON
    // without spaces. 9007199254740993 is 2^53 + 1, which a double cannot hold, so reading it
    // through one would change the last digit. Valid JSON that is not an array gives an empty
    // list, as do empty text and nulls.
    const Case cases[] = {
        {QStringLiteral(R"(["yt_a","device_9a"])"), {"yt_a", "device_9a"}},
        {QStringLiteral("[1, 2]"), {"1", "2"}},
        {QStringLiteral(R"([2.5, -0.1, 9007199254740993, true, false, null])"),
         {"2.5", "-0.1", "9007199254740993", "true", "false", "null"}},
        {QStringLiteral(R"([{"a": 1}, [1, "x"], "s"])"), {R"({"a":1})", R"([1,"x"])", "s"}},
        {QStringLiteral("[]"), {}},
        {QStringLiteral(R"({"a": 1})"), {}},
        {QStringLiteral(R"("yt_a")"), {}},
        {QStringLiteral("42"), {}},
        {QStringLiteral(""), {}},
        {QVariant(), {}},
        {kNullText, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json.toString().toStdString());
        EXPECT_EQ(PlaylistModel::fromMap(rowWith(QStringLiteral("track_ids_json"), c.json)).trackIds(), c.expected);
    }
}

// Broken JSON throws instead of passing for an empty playlist. Blanks alone are refused although
// empty text is accepted. "1, 2" and "[1],[2]" would become valid if they were wrapped in
// brackets, so a parser that does this has to rule them out.
TEST(RecordsPlaylistRow, InvalidIdListJsonIsRejected) {
    for (const char* json : {"[1,", "yt_a", "[\"a\"] x", "[1],[2]", "1, 2", "   ", "1] [2"}) {
        EXPECT_THROW(PlaylistModel::fromMap(rowWith(QStringLiteral("track_ids_json"), QString::fromLatin1(json))),
                     RecordFormatError)
            << json;
    }
}

// An unreadable creation date is treated like a missing one and becomes the current time. It does
// not reject the row, unlike broken track id JSON.
TEST(RecordsPlaylistRow, MissingValuesGetDefaults) {
    const QDateTime before = QDateTime::currentDateTime();
    const PlaylistModel p = PlaylistModel::fromMap({
        {QStringLiteral("id"), QStringLiteral("pl_1")},
        {QStringLiteral("created_at"), QStringLiteral("no es fecha")},
    });
    EXPECT_EQ(p.name(), "Playlist");
    EXPECT_EQ(p.description(), "");
    EXPECT_TRUE(p.trackIds().isEmpty());
    EXPECT_GE(p.createdAt(), before);
}

TEST(RecordsPlaylistRow, RoundTripAndCopy) {
    // The ids include a quote and a non-ASCII letter because they are stored as JSON: the quote
    // has to be escaped and the letter written as it is.
    const PlaylistModel original(PlaylistFields{
        .id = QStringLiteral("pl_1709622489123"),
        .name = QStringLiteral("Mañana"),
        .description = QStringLiteral("para \"correr\""),
        .trackIds = {QStringLiteral("yt_a"), QStringLiteral("vault_\u00f1"), QStringLiteral("x\"y")},
        .createdAt = QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 45)),
    });
    const RecordRow row = original.toMap();
    EXPECT_EQ(row.keys(), (QList<QString>{"id", "name", "description", "track_ids_json", "created_at"}));
    EXPECT_EQ(row.value("track_ids_json"), QVariant(QStringLiteral(R"(["yt_a","vault_ñ","x\"y"])")));
    // The 45 milliseconds are padded to ".045". Without the zero they would read back as 450.
    EXPECT_EQ(row.value("created_at"), QVariant(QStringLiteral("2024-03-05T07:08:09.045")));

    const PlaylistModel back = PlaylistModel::fromMap(row);
    EXPECT_EQ(back.id(), original.id());
    EXPECT_EQ(back.name(), original.name());
    EXPECT_EQ(back.description(), original.description());
    EXPECT_EQ(back.trackIds(), original.trackIds());
    EXPECT_EQ(back.createdAt(), original.createdAt());

    // For a playlist the argument is the new list of track ids, so {} empties it. This differs
    // from Track, where an empty set of changes keeps everything.
    const PlaylistModel emptied = back.copyWith({});
    EXPECT_TRUE(emptied.trackIds().isEmpty());
    EXPECT_EQ(emptied.id(), original.id());
    EXPECT_EQ(emptied.name(), original.name());
    EXPECT_EQ(emptied.description(), original.description());
    EXPECT_EQ(emptied.createdAt(), original.createdAt());
    EXPECT_EQ(emptied.toMap().value("track_ids_json"), QVariant(QStringLiteral("[]")));
}

// ---- Download tasks ------------------------------------------------------------

TEST(RecordsDownloadTask, CopyWithReplacesStatusAndKeepsTheRest) {
    // Leaves out progress, status, format and bitrate, so the checks below show the values a new
    // task starts with.
    const DownloadTaskItem started(DownloadTaskFields{
        .videoId = QStringLiteral("abc"),
        .title = QStringLiteral("Título"),
        .artist = QStringLiteral("Artista"),
        .durationSeconds = 200,
        .thumbnailUrl = QStringLiteral("https://t/abc.jpg"),
    });
    EXPECT_DOUBLE_EQ(started.progress(), 0.01);
    EXPECT_EQ(started.status(), DownloadStatus::Downloading);
    EXPECT_EQ(started.formatLabel(), "M4A");
    EXPECT_EQ(started.bitrateKbps(), 160);
    EXPECT_FALSE(started.errorMessage());

    // The status is passed each time, and the second argument holds what else should change. The
    // three copies form a chain, so a value lost in one step is missing in the later ones.
    const DownloadTaskItem chosen = started.copyWith(
        DownloadStatus::Downloading, {.progress = 0.4, .formatLabel = QStringLiteral("OPUS"), .bitrateKbps = 251});
    const DownloadTaskItem failed =
        chosen.copyWith(DownloadStatus::Failed, {.errorMessage = QStringLiteral("Sin conexión")});
    const DownloadTaskItem retried = failed.copyWith(DownloadStatus::Downloading);

    EXPECT_DOUBLE_EQ(failed.progress(), 0.4);
    EXPECT_EQ(failed.formatLabel(), "OPUS");
    EXPECT_EQ(failed.bitrateKbps(), 251);
    EXPECT_EQ(failed.status(), DownloadStatus::Failed);
    EXPECT_EQ(failed.errorMessage(), QStringLiteral("Sin conexión"));
    EXPECT_EQ(retried.status(), DownloadStatus::Downloading);
    // Returning to Downloading does not clear the earlier error, so a message alone does not mean
    // that the task has failed. The status has to be read for that.
    EXPECT_EQ(retried.errorMessage(), QStringLiteral("Sin conexión"));

    // Goes over pointers so that the three copies themselves are checked and not further copies of
    // them.
    for (const DownloadTaskItem* item : {&chosen, &failed, &retried}) {
        EXPECT_EQ(item->videoId(), "abc");
        EXPECT_EQ(item->title(), QStringLiteral("Título"));
        EXPECT_EQ(item->artist(), "Artista");
        EXPECT_EQ(item->durationSeconds(), 200);
        EXPECT_EQ(item->thumbnailUrl(), QStringLiteral("https://t/abc.jpg"));
    }
}

} // namespace
} // namespace velmora
