/*
 * Checks the steps that turn YouTube data into tracks, streams and vault files, all without a
 * network. Fixture files or inline JSON go through the Innertube and yt-dlp readers, and the
 * manifests read that way feed the stream choices for playback and download. The last tests follow
 * a chosen stream on to its format label, its file name and the stored track. Many cases fix the
 * line between input that is tolerated, with a default or a skipped entry, and input that must
 * throw.
 */
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <optional>

#include "youtube/client/ytdlp_json.h"
#include "youtube/innertube_search.h"
#include "library/vault/safe_file_name.h"
#include "youtube/stream_selection.h"
#include "youtube/vault_download_plan.h"
#include "youtube/youtube_service.h"

namespace velmora {
namespace {

// A file that does not open is reported, but the test goes on with empty bytes. The placeholder is
// replaced so that the stream addresses become complete URLs that can be parsed.
QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(VELMORA_TEST_FIXTURES "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll().replace("@STREAM_BASE@", "https://streams.test");
}

// The argument picks the file: "drc" reads ytdlp/manifest_drc.json.
StreamManifest manifest(const QString& videoId) {
    return readYtDlpManifest(fixture("ytdlp/manifest_" + videoId + ".json"));
}

// Keeps the stream order, which the manifest tests compare as well.
QList<int> tagsOf(const QList<MediaStream>& streams) {
    QList<int> tags;
    for (const MediaStream& stream : streams) tags.append(stream.formatTag);
    return tags;
}

// The fixtures' stream addresses end their path with the format id.
QString formatIdOf(const MediaStream& stream) { return stream.url.path().section('/', -1); }

TEST(YouTubeDuration, ReadsLengthTexts) {
    // Parts count from the right in powers of 60, so 1:02:03 is 3600 + 120 + 3 = 3723. A part that
    // is not a number counts as 0, which gives 5 for x:05 and 180 for 3: with its empty end. Four
    // parts give 0, and so does a minute count too large for an int.
    const std::vector<std::pair<std::optional<QString>, int>> cases = {
        {QStringLiteral("4:05"), 245},
        {QStringLiteral("1:02:03"), 3723},
        {QStringLiteral("12:34:56"), 45296},
        {QStringLiteral("LIVE"), 0},
        {QStringLiteral("   "), 0},
        {std::nullopt, 0},
        {QStringLiteral(" 45 "), 45},
        {QStringLiteral("1:2:3:4"), 0},
        {QStringLiteral("x:05"), 5},
        {QStringLiteral("3:"), 180},
        {QStringLiteral("99999999999:00"), 0},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(YouTubeAudioService::_parseDuration(text), seconds) << text.value_or("<none>").toStdString();
}

TEST(InnertubeSearch, BodyKeepsMemberOrderAndEscapesTheQuery) {
    // The body is compared as text because the order of members matters: hl comes before gl,
    // whereas a QJsonObject would write its keys sorted. The é stays as it is, and only the quotes
    // are escaped.
    EXPECT_EQ(innertubeSearchBody(QStringLiteral("Café \"del\" mar")).toStdString(),
              R"({"context":{"client":{"clientName":"WEB","clientVersion":"2.20231201.00.00","hl":"es","gl":"US"}},)"
              R"("query":"Café \"del\" mar"})");
}

TEST(InnertubeSearch, RequestGoesToTheSearchPathWithBrowserHeaders) {
    const QNetworkRequest request = innertubeSearchRequest(QStringLiteral("https://www.youtube.com"));
    // The base address comes without a path; the function adds the path and the query.
    EXPECT_EQ(request.url().toString(), "https://www.youtube.com/youtubei/v1/search?prettyPrint=false");
    EXPECT_EQ(request.rawHeader("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(request.rawHeader("User-Agent"),
              "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 "
              "(KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36");
}

TEST(InnertubeSearch, WalksVideoRenderersOnly) {
    const QList<Track> tracks = readInnertubeResults(fixture("innertube/search_response.json"), "https://img.test");
    // Must stop the test on a mismatch, because the loop below uses the track index to read the
    // four expected entries.
    ASSERT_EQ(tracks.size(), 4);
    struct Expected {
        const char* id;
        const char* title;
        const char* artist;
        int seconds;
        const char* thumbnail;
    };
    // Entries that expect an img.test address show the fallback, built from the base passed in and
    // the video id. vidBareCCC shows the other defaults: a stock title, YouTube Music as the
    // artist and a length of 0.
    const Expected expected[] = {
        {"vidRunsAAA", "Canción con runs", "Artista A", 245,
         "https://i.ytimg.com/vi/vidRunsAAA/hq720.jpg?sqp=-oaymwEcCNAFEJQDSFXyq4qpAw4IARUAAIhCGAFwAcABBg==&rs=AOn4CLB"},
        {"vidSimpleB", "Título simple", "Byline B", 3723, "https://img.test/vi/vidSimpleB/hqdefault.jpg"},
        {"vidBareCCC", "Sin título", "YouTube Music", 0, "https://img.test/vi/vidBareCCC/hqdefault.jpg"},
        {"vidLongDDD", "Primera parte", "Dueño D", 45296, "https://i.ytimg.com/vi/vidLongDDD/hqdefault.jpg"},
    };
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        const Track& track = tracks[i];
        SCOPED_TRACE(expected[i].id);
        // The track id carries the yt_ prefix, while the video id stays bare.
        EXPECT_EQ(track.id(), QStringLiteral("yt_") + expected[i].id);
        EXPECT_EQ(track.youtubeVideoId(), QString::fromUtf8(expected[i].id));
        EXPECT_EQ(track.title(), QString::fromUtf8(expected[i].title));
        EXPECT_EQ(track.artist(), QString::fromUtf8(expected[i].artist));
        EXPECT_EQ(track.durationSeconds(), expected[i].seconds);
        EXPECT_EQ(track.thumbnailUrl(), QString::fromUtf8(expected[i].thumbnail));
        EXPECT_EQ(track.album(), "YouTube Music");
        EXPECT_EQ(track.source(), TrackSource::YouTubeStream);
        // Format and bitrate are the same for each search result, since no stream has been looked
        // up yet. For the same reason the size is 0 and there is no local file.
        EXPECT_EQ(track.audioFormat(), "OPUS/M4A");
        EXPECT_EQ(track.bitrateKbps(), 160);
        EXPECT_EQ(track.fileSizeBytes(), 0);
        EXPECT_FALSE(track.isFavorite());
        EXPECT_FALSE(track.localFilePath());
    }
}

TEST(InnertubeSearch, AnswersOfAnotherShape) {
    // Opens five objects on the way to the section list, so each body built on it has to end with
    // five closing braces.
    const QByteArray prefix =
        R"({"contents":{"twoColumnSearchResultsRenderer":{"primaryContents":{"sectionListRenderer":{"contents":)";
    // Wraps the given items in a single section and closes the objects that the prefix opened.
    const auto withItems = [&](const char* items) {
        return prefix + R"([{"itemSectionRenderer":{"contents":[)" + items + "]}}]}}}}}";
    };
    struct Case {
        const char* name;
        QByteArray body;
        std::optional<int> results; // nothing: the engine fails
    };
    // Containers that are missing or of another type on the way to the videos read as no results.
    // Inside a video the reader is strict: title or owner runs that are not a list fail the whole
    // answer, as does text that is not complete JSON.
    const Case cases[] = {
        {"an empty object", "{}", 0},
        {"a list at the top", "[1,2]", 0},
        {"sections that are not a list", prefix + R"("text"}}}}})", 0},
        {"a section without items", prefix + R"([{"itemSectionRenderer":{"contents":{}}}]}}}}})", 0},
        {"a numeric video id", withItems(R"({"videoRenderer":{"videoId":12345}})"), 1},
        {"title runs that are text", withItems(R"({"videoRenderer":{"videoId":"a","title":{"runs":"x"}}})"),
         std::nullopt},
        {"owner runs that are an object", withItems(R"({"videoRenderer":{"videoId":"a","ownerText":{"runs":{}}}})"),
         std::nullopt},
        {"cut-off JSON", prefix.left(40), std::nullopt},
        {"not JSON", "<html>Too Many Requests</html>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.results) {
            EXPECT_EQ(readInnertubeResults(c.body, "https://img.test").size(), *c.results);
        } else {
            // The failure has to be an exception, because an empty list would look like a search
            // that found nothing.
            EXPECT_THROW(readInnertubeResults(c.body, "https://img.test"), std::runtime_error);
        }
    }
    // A numeric video id is kept and turned into text.
    EXPECT_EQ(readInnertubeResults(withItems(R"({"videoRenderer":{"videoId":12345}})"), "https://img.test")[0].id(),
              "yt_12345");
}

TEST(YtDlpSearch, MapsEntriesInOrderAndSkipsOthers) {
    const QList<VideoSearchResult> results = readYtDlpSearch(fixture("ytdlp/search.json"));
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results[0].videoId, "jfKfPfyJRdk");
    EXPECT_EQ(results[0].title, QStringLiteral("lofi hip hop radio 📚 beats to relax/study to"));
    EXPECT_EQ(results[0].author, "Lofi Girl");
    // No known length is an empty optional here, not 0, unlike the duration texts above.
    EXPECT_EQ(results[0].durationSeconds, std::nullopt);
    EXPECT_EQ(results[1].author, "Beat Archive");
    EXPECT_EQ(results[1].durationSeconds, 3723);
    EXPECT_EQ(results[2].videoId, "-x_w2Ay1e0s");
    // A missing author reads as empty text, and the entry stays in the list.
    EXPECT_EQ(results[2].author, "");
    EXPECT_EQ(results[2].durationSeconds, 245);
}

// An entry without a usable title or length is kept with an empty title or no duration, so a
// single bad member does not cost the whole entry.
TEST(YtDlpSearch, OddEntriesAreSkippedOrTakenForWhatTheyAre) {
    const QList<VideoSearchResult> results = readYtDlpSearch(fixture("ytdlp/search_odd.json"));
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results[0].videoId, "oddDuration1");
    EXPECT_EQ(results[0].title, "");
    EXPECT_EQ(results[0].durationSeconds, std::nullopt);
    EXPECT_EQ(results[1].durationSeconds, std::nullopt);
    EXPECT_EQ(results[2].author, "Somebody else");
}

TEST(YtDlpOutput, UnreadableOutputFails) {
    // In turn: members of the wrong types, JSON cut after 300 bytes, no output at all, a list
    // where an object is expected, and a warning line ahead of the JSON. Both readers must throw
    // for each of them and not return something empty.
    for (const QByteArray& output : {fixture("ytdlp/wrong_types.json"), fixture("ytdlp/search.json").left(300),
                                     QByteArray(""), QByteArray("[]"), QByteArray("WARNING: something\n{}")}) {
        EXPECT_THROW(readYtDlpSearch(output), VideoServiceError) << output.left(40).toStdString();
        EXPECT_THROW(readYtDlpManifest(output), VideoServiceError) << output.left(40).toStdString();
    }
}

TEST(YtDlpManifest, GroupsStreamsTheWayThePlayerUsesThem) {
    const StreamManifest streams = manifest("muxedtags");
    // The HLS format 95, the video-only 137 and the storyboard are of no use.
    EXPECT_EQ(tagsOf(streams.muxed), (QList<int>{18, 22}));
    EXPECT_EQ(tagsOf(streams.audioOnly), (QList<int>{139, 140, 251}));
    const MediaStream& tag18 = streams.muxed[0];
    EXPECT_EQ(tag18.container, "mp4");
    EXPECT_EQ(tag18.bitsPerSecond, 503'200);
    EXPECT_EQ(tag18.sizeBytes, 15'372'991);
    EXPECT_EQ(streams.muxed[1].sizeBytes, 24'458'123); // only an approximate size is known
    EXPECT_EQ(streams.audioOnly[1].container, "mp4");  // m4a in DASH packaging
    EXPECT_EQ(streams.audioOnly[2].container, "webm");
    EXPECT_TRUE(tag18.url.toString().startsWith("https://streams.test/stream/muxedtags/18?"));
    // Headers listed for a format travel with its stream.
    EXPECT_TRUE(tag18.httpHeaders.contains(std::pair<QByteArray, QByteArray>("Sec-Fetch-Mode", "navigate")));
}

TEST(YtDlpManifest, CompressedCopiesGiveWayToTheirOriginals) {
    // Compares format ids and not tags, because the numeric tag cannot hold the -drc suffix that
    // tells a compressed copy from its original.
    QStringList formatIds;
    for (const MediaStream& stream : manifest("drc").audioOnly) formatIds.append(formatIdOf(stream));
    // A compressed copy whose original is not listed is all there is of that format.
    EXPECT_EQ(formatIds, (QStringList{"140", "251", "249-drc"}));
}

TEST(YtDlpOutput, PythonsNonFiniteNumbersReadAsAbsent) {
    // Python's json module writes NaN and Infinity, which standard JSON does not allow, so the
    // reader has to deal with them before a strict parser sees the text. Only bare values may
    // change: the same words also stand in the title, in the address and between escaped quotes in
    // the note, where a scan that took \" for the end of a string would go wrong.
    const QByteArray manifestText =
        R"({"id":"x","title":"NaN -Infinity","formats":[{"format_id":"140","ext":"m4a","protocol":"https",)"
        R"("acodec":"mp4a.40.2","vcodec":"none","url":"https://s.test/NaN/140?n=Infinity","tbr":NaN,)"
        R"("filesize":Infinity,"filesize_approx":-Infinity,"note":"say \"NaN\"","asr":NaN}]})";
    const StreamManifest streams = readYtDlpManifest(manifestText);
    ASSERT_EQ(streams.audioOnly.size(), 1);
    // An absent figure reads as 0, which stands for unknown in a stream.
    EXPECT_EQ(streams.audioOnly[0].bitsPerSecond, 0);
    EXPECT_EQ(streams.audioOnly[0].sizeBytes, 0);
    EXPECT_EQ(streams.audioOnly[0].url.toString(), "https://s.test/NaN/140?n=Infinity");

    const QList<VideoSearchResult> results =
        readYtDlpSearch(R"({"entries":[{"id":"a","title":"NaN","duration":NaN},{"id":"b","duration":[Infinity]}]})");
    // Both entries survive, the second with a list as its duration. The title NaN is a string and
    // stays untouched.
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[0].title, "NaN");
    EXPECT_EQ(results[0].durationSeconds, std::nullopt);
    EXPECT_EQ(results[1].durationSeconds, std::nullopt);
}

TEST(YtDlpManifest, MalformedFormatsAreLeftOut) {
    const StreamManifest streams = manifest("malformed");
    EXPECT_TRUE(streams.muxed.isEmpty()); // wrong types, a file address, unknown codecs
    // The one with a path for a container is dropped; nonsense figures count as unknown.
    ASSERT_EQ(tagsOf(streams.audioOnly), (QList<int>{250, 140}));
    EXPECT_EQ(streams.audioOnly[0].bitsPerSecond, 0);
    EXPECT_EQ(streams.audioOnly[0].sizeBytes, 0);
    EXPECT_TRUE(streams.audioOnly[0].httpHeaders.isEmpty());
    // An empty format list already fails in the reader, whereas the noaudio manifest below reads
    // well and fails only when a stream is chosen.
    EXPECT_THROW(readYtDlpManifest(R"({"id":"x","formats":[]})"), VideoServiceError);
}

TEST(StreamSelection, PlaybackChoices) {
    struct Case {
        const char* manifest;
        // True asks for sound alone; false prefers a muxed MP4.
        bool audioOnly;
        const char* formatId;
    };
    // With picture wanted, tag 22 comes first, then 18, then the highest bitrate among the muxed
    // MP4 streams. Without any of those the choice falls back to audio, which is how drc gives 140
    // in both modes. Audio prefers MP4 to WebM, and the original track to a dub, before it
    // compares bitrates.
    const Case cases[] = {
        {"muxedtags", false, "22"},                               // 22 wins even though 18 comes first
        {"muxedtags", true, "140"},                               // MP4 audio at a lower bitrate beats WebM
        {"othertags", false, "78"},                               // neither 22 nor 18: the highest bitrate
        {"webmonly", false, "251"},                               // no muxed MP4: audio, the best of the WebM ones
        {"uppercase", false, "18"},                               // "MP4" is MP4
        {"uppercase", true, "140"}, {"languages", true, "140-1"}, // the original track, not the dub with more bits
        {"drc", true, "140"}, // the original, not its compressed copy with more bits
        {"drc", false, "140"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.manifest) + (c.audioOnly ? " audio" : " video"));
        EXPECT_EQ(formatIdOf(playbackStream(manifest(c.manifest), c.audioOnly)), c.formatId);
    }
}

TEST(StreamSelection, DownloadChoices) {
    // Downloads follow another rule than playback: the first muxed MP4 in the list wins, so this
    // manifest gives 18 here but 22 for playback. Manifests without a muxed MP4 fall back to
    // audio.
    EXPECT_EQ(formatIdOf(bestDownloadStream(manifest("muxedtags"))), "18");
    EXPECT_EQ(formatIdOf(bestDownloadStream(manifest("othertags"))), "59"); // the first muxed MP4
    EXPECT_EQ(formatIdOf(bestDownloadStream(manifest("webmonly"))), "251");
    EXPECT_EQ(formatIdOf(bestDownloadStream(manifest("languages"))), "18");
    EXPECT_EQ(formatIdOf(bestDownloadStream(manifest("drc"))), "140");
}

TEST(StreamSelection, NothingToChooseFrom) {
    const StreamManifest noAudio = manifest("noaudio");
    for (const bool audioOnly : {false, true}) {
        // Caught by hand because the message is checked too, which EXPECT_THROW would not do.
        try {
            playbackStream(noAudio, audioOnly);
            // Reached only when no exception came, and needed because the test would otherwise
            // pass without having checked anything.
            ADD_FAILURE() << "a stream was chosen";
        } catch (const StreamUnavailableError& error) {
            EXPECT_STREQ(error.what(), "No se encontraron streams de audio para este video.");
        }
    }
    try {
        bestDownloadStream(noAudio);
        ADD_FAILURE() << "a stream was chosen";
    } catch (const StreamUnavailableError& error) {
        // The download message differs from the playback one, so the two paths can be told apart.
        EXPECT_STREQ(error.what(), "No se encontraron streams válidos para descargar este video.");
    }
}

TEST(StreamSelection, HighestBitratePrefersTheDefaultTrackThenTheFirstOfEqualOnes) {
    const auto stream = [](int tag, qint64 bits, bool onDefault) {
        MediaStream s;
        s.formatTag = tag;
        s.bitsPerSecond = bits;
        s.onDefaultAudioTrack = onDefault;
        return s;
    };
    // Stream 2 has the most bits but is not on the default track, so it drops out; of the other
    // two, 200 beats 100 and tag 3 wins.
    EXPECT_EQ(highestBitrate({stream(1, 100, true), stream(2, 900, false), stream(3, 200, true)}).formatTag, 3);
    // With no stream on the default track, all of them compete and 900 wins.
    EXPECT_EQ(highestBitrate({stream(1, 100, false), stream(2, 900, false)}).formatTag, 2);
    // On equal bitrates the earlier stream stays, so the manifest's order decides.
    EXPECT_EQ(highestBitrate({stream(1, 500, true), stream(2, 500, true)}).formatTag, 1);
}

TEST(VaultDownloadPlan, FormatComesFromTheContainer) {
    struct Case {
        const char* container;
        qint64 bits;
        const char* extension;
        const char* label;
        int kbps;
    };
    // The extension is the container in lower case with a dot, the label the same in upper case.
    // The bitrate is divided by 1000 and rounded: 500'500 gives 500.5 and so 501, while 129'499
    // gives 129. An unknown rate stays 0.
    const Case cases[] = {
        {"mp4", 500'500, ".mp4", "MP4", 501}, // halves round away from zero
        {"MP4", 129'499, ".mp4", "MP4", 129},
        {"webm", 141'300, ".webm", "WEBM", 141},
        {"3gp", 0, ".3gp", "3GP", 0},
    };
    for (const Case& c : cases) {
        MediaStream stream;
        stream.container = c.container;
        stream.bitsPerSecond = c.bits;
        const DownloadFormat format = downloadFormatOf(stream);
        EXPECT_EQ(format.extension, c.extension);
        EXPECT_EQ(format.label, c.label);
        EXPECT_EQ(format.bitrateKbps, c.kbps);
    }
}

TEST(VaultDownloadPlan, FileNamesKeepTheWholeVideoId) {
    // Runs of underscores shrink to one, and those at either end are dropped.
    EXPECT_EQ(cleanVideoIdForVault("__lead__trail__"), "lead_trail");
    // Cleaning leaves nothing of this id, so a substitute that starts with yt_ takes its place and
    // the name is never empty.
    EXPECT_TRUE(cleanVideoIdForVault("___").startsWith("yt_"));
    // The ó becomes an underscore, and the space with its bracket shrinks to a single one, so the
    // title part reads Mi_canci_n_en_vivo.
    EXPECT_EQ(vaultMediaFileName("Mi canción (en vivo)", "dQw4w9WgXcQ", ".mp4"), "Mi_canci_n_en_vivo_dQw4w9WgXcQ.mp4");
    // An empty title is replaced by the word audio.
    EXPECT_EQ(vaultMediaFileName("", "dQw4w9WgXcQ", ".webm"), "audio_dQw4w9WgXcQ.webm");
    EXPECT_EQ(vaultCoverFileName("lead_trail"), "cover_lead_trail.jpg");

    // Long titles that begin alike: the vault's own cleaning must leave both ids whole.
    const QString title = QStringLiteral("An extremely long title. With dots... and words that go on and on and on");
    // The 48-character id is the tight case: with its underscore it leaves only 11 of the 60
    // characters for the title.
    const QStringList ids = {"aaaaaaaaaaa", "bbbbbbbbbbb", QString(48, 'c')};
    QStringList stored;
    for (const QString& id : ids) {
        // Cleans the name a second time, as the vault does. If the planned name were too long,
        // this step could cut into the id at its end.
        const QString name = sanitizeSafeFileName(vaultMediaFileName(title, id, ".mp4"));
        EXPECT_TRUE(name.endsWith("_" + id + ".mp4")) << name.toStdString();
        // 60 characters for the name and 4 for .mp4.
        EXPECT_LE(name.size(), 60 + 4);
        stored << name;
    }
    // The title is the same, so only the id keeps two videos from sharing one file name.
    EXPECT_NE(stored[0], stored[1]);
}

TEST(VaultDownloadPlan, StoredTrackDescribesTheVaultCopy) {
    // The id is yt_ followed by the video id __x__, whose own underscores make it differ from its
    // cleaned form.
    const Track downloaded(TrackFields{.id = "yt___x__",
                                       .title = "Canción",
                                       .artist = "Artista",
                                       .durationSeconds = 245,
                                       .thumbnailUrl = "https://img.test/x.jpg",
                                       .isFavorite = true});
    // Takes the video id in both forms: the raw __x__ is kept as the YouTube id, and the cleaned x
    // goes into the vault id.
    const Track stored = storedVaultTrack(downloaded, "__x__", "x", DownloadFormat{".mp4", "MP4", 501},
                                          VaultFiles{"/vault/tracks/Cancion_x.mp4", std::nullopt, 1234});
    EXPECT_EQ(stored.id(), "vault_x");
    EXPECT_EQ(stored.youtubeVideoId(), "__x__");
    EXPECT_EQ(stored.album(), "Velmora Vault (YouTube HQ)");
    EXPECT_EQ(stored.source(), TrackSource::Vault);
    EXPECT_EQ(stored.localFilePath(), "/vault/tracks/Cancion_x.mp4");
    // Without a cover file the local path stays empty, but the remote thumbnail address is still
    // carried over.
    EXPECT_EQ(stored.localCoverPath(), std::nullopt);
    EXPECT_EQ(stored.audioFormat(), "MP4");
    EXPECT_EQ(stored.bitrateKbps(), 501);
    EXPECT_EQ(stored.fileSizeBytes(), 1234);
    // Title, artist, length, thumbnail and favourite mark come from the downloaded track; format,
    // bitrate, size and paths come from the download.
    EXPECT_EQ(stored.title(), "Canción");
    EXPECT_EQ(stored.artist(), "Artista");
    EXPECT_EQ(stored.durationSeconds(), 245);
    EXPECT_EQ(stored.thumbnailUrl(), "https://img.test/x.jpg");
    EXPECT_TRUE(stored.isFavorite());
}

} // namespace
} // namespace velmora
