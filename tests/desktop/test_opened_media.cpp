// What an opened address becomes, and how tracks are named to media controls.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "desktop/mpris_metadata.h"
#include "desktop/opened_media.h"
#include "library/device/device_track.h"
#include "support/qt_printing.h"

using namespace velmora;
using namespace velmora::desktop;

namespace {

// Gives each test a temporary folder of its own holding two media files in a subfolder and one
// text file beside it. The folder goes away with the fixture.
class OpenedMediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(folder.path()).mkdir("Conciertos"));
        // The subfolder must exist first, because QFile does not create directories. Each file
        // leaves scope at the end of its round, which closes it, so its five bytes are on disk
        // before a test asks for the size.
        for (const char* name : {"Conciertos/Los Hermanos - Noche.MP3", "Conciertos/video_en_vivo.mkv", "notas.txt"}) {
            QFile file(folder.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("12345");
        }
    }
    QTemporaryDir folder;
};

TEST_F(OpenedMediaTest, AMediaFileBecomesTheDeviceRecordAScanWouldMake) {
    const QString path = folder.filePath("Conciertos/Los Hermanos - Noche.MP3");
    // A relative argument is read from the directory the program was started in.
    const QUrl address = addressFromArgument("Conciertos/Los Hermanos - Noche.MP3", folder.path());
    // Stops here when the address is wrong, since the checks below would then describe another
    // file.
    ASSERT_EQ(address, QUrl::fromLocalFile(path));
    const OpenedMedia opened = openedMedia(address);
    ASSERT_TRUE(opened.track) << opened.problem.toStdString();
    // The expected record is built by trackFromMediaFile itself, so the ids must agree between
    // opening a file and making its record directly. The 5 is the size of "12345" written in
    // SetUp.
    const Track expected = trackFromMediaFile(path, storedFilePath(path), TrackSource::Device, 5);
    EXPECT_EQ(opened.track->id(), expected.id());
    EXPECT_TRUE(opened.track->id().startsWith("device_"));
    // From "Los Hermanos - Noche.MP3" the part before " - " is the artist and the part after it
    // the title, without the extension. The album is the name of the containing folder.
    EXPECT_EQ(opened.track->title(), "Noche");
    EXPECT_EQ(opened.track->artist(), "Los Hermanos");
    EXPECT_EQ(opened.track->album(), "Conciertos");
    EXPECT_EQ(opened.track->source(), TrackSource::Device);
    EXPECT_EQ(opened.track->audioFormat(), "MP3");
    EXPECT_EQ(opened.track->fileSizeBytes(), 5);

    // An absolute argument must resolve to the same file whatever the directory given with it,
    // here "/". The name has no " - ", so all of it is the title, with underscores turned into
    // spaces.
    const OpenedMedia video = openedMedia(addressFromArgument(folder.filePath("Conciertos/video_en_vivo.mkv"), "/"));
    ASSERT_TRUE(video.track);
    EXPECT_EQ(video.track->title(), "video en vivo");
}

TEST_F(OpenedMediaTest, WhatIsNotMediaIsRefusedWithItsReason) {
    // Each row pairs an argument with its exact message. A folder that exists gets the same answer
    // as a missing file, and a YouTube watch address whose id is too short counts as any other web
    // page.
    const struct {
        QString argument;
        const char* problem;
    } cases[] = {
        {folder.filePath("notas.txt"), "not an audio or video file"},
        {folder.filePath("falta.mp3"), "no such file"},
        {folder.filePath("Conciertos"), "no such file"},
        {"https://example.com/cancion.mp3", "only YouTube video addresses play from the web"},
        {"https://www.youtube.com/watch?v=corto", "only YouTube video addresses play from the web"},
        {"ftp://example.com/cancion.mp3", "not a file or web address"},
    };
    for (const auto& c : cases) {
        // Every argument is an absolute path or carries a scheme, so the directory passed here
        // must not change the outcome.
        const OpenedMedia opened = openedMedia(addressFromArgument(c.argument, folder.path()));
        EXPECT_FALSE(opened.track) << c.argument.toStdString();
        EXPECT_EQ(opened.problem, QString::fromLatin1(c.problem)) << c.argument.toStdString();
    }
}

// Four spellings of one video must give the same id: extra query parameters, the short host, the
// music host, and plain http without "www".
TEST(OpenedYouTubeAddress, WatchAddressesBecomeStreams) {
    for (const char* address :
         {"https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=10", "https://youtu.be/dQw4w9WgXcQ",
          "https://music.youtube.com/watch?v=dQw4w9WgXcQ", "http://youtube.com/watch?v=dQw4w9WgXcQ"}) {
        const OpenedMedia opened = openedMedia(QUrl(QString::fromLatin1(address)));
        ASSERT_TRUE(opened.track) << address;
        EXPECT_EQ(opened.track->id(), "yt_dQw4w9WgXcQ");
        EXPECT_EQ(opened.track->youtubeVideoId(), "dQw4w9WgXcQ");
        EXPECT_EQ(opened.track->source(), TrackSource::YouTubeStream);
        // A missing thumbnail becomes an empty string, so it fails this check instead of throwing.
        EXPECT_TRUE(opened.track->thumbnailUrl().value_or("").startsWith("https://")) << address;
    }
}

TEST(MprisMetadata, NamesTheTrackAndItsPicture) {
    EXPECT_EQ(trackObjectPath(std::nullopt).path(), "/org/mpris/MediaPlayer2/TrackList/NoTrack");
    // Only letters and digits stay as they are, so two ids never share a path.
    const Track youtube(TrackFields{.id = "yt_a-b_c", .thumbnailUrl = "https://i.ytimg.com/vi/a-b_c/hqdefault.jpg"});
    // Other characters become "_" and their two-digit hex code: "_" is 5f and "-" is 2d, so
    // "yt_a-b_c" gives "yt_5fa_2db_5fc". The underscore is escaped too because it marks an escape.
    EXPECT_EQ(trackObjectPath(youtube).path(), "/app/velmora/Velmora/track/yt_5fa_2db_5fc");
    EXPECT_NE(trackObjectPath(Track(TrackFields{.id = "a_b"})), trackObjectPath(Track(TrackFields{.id = "a-b"})));

    // Zero stands for an engine that has not told a length yet, and this track stores none either.
    const QVariantMap streamed = trackMetadata(youtube, std::chrono::milliseconds(0));
    EXPECT_EQ(streamed.value("mpris:artUrl").toString(), "https://i.ytimg.com/vi/a-b_c/hqdefault.jpg");
    EXPECT_FALSE(streamed.contains("mpris:length")) << "a length nobody knows is left out";

    // Has both a cover file and a thumbnail address, so the test can tell which one wins.
    const Track saved(TrackFields{.id = "vault_x",
                                  .title = "Tema",
                                  .artist = "Banda",
                                  .album = "Disco",
                                  .durationSeconds = 200,
                                  .localCoverPath = "/música/portada.jpg",
                                  .thumbnailUrl = "https://i.ytimg.com/vi/x/hqdefault.jpg"});
    QVariantMap metadata = trackMetadata(saved, std::chrono::milliseconds(0));
    EXPECT_EQ(metadata.value("mpris:artUrl").toString(), "file:///m%C3%BAsica/portada.jpg") << "the cover file first";
    // The length is in microseconds: 200 s become 200,000,000.
    EXPECT_EQ(metadata.value("mpris:length").toLongLong(), 200'000'000) << "the stored length until the engine's";
    EXPECT_EQ(metadata.value("xesam:title").toString(), "Tema");
    EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{"Banda"});
    EXPECT_EQ(metadata.value("xesam:album").toString(), "Disco");
    // Once the engine reports 201,500 ms, that replaces the stored 200 s.
    metadata = trackMetadata(saved, std::chrono::milliseconds(201'500));
    EXPECT_EQ(metadata.value("mpris:length").toLongLong(), 201'500'000);
    // Without a track the map stays empty even when a length is given.
    EXPECT_TRUE(trackMetadata(std::nullopt, std::chrono::milliseconds(5)).isEmpty());
}

} // namespace
