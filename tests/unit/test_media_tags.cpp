// What indexing makes of real media files: ffmpeg writes their tags, streams
// and attached pictures, and the records must carry what the files say, with
// the names and fixed rates of the file-name rule only where they say nothing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <iterator>
#include <ostream>
#include <memory>
#include <string>

#include "library/device/device_track.h"
#include "library/device/indexed_track.h"
#include "library/tags/cover_cache.h"
#include "library/tags/folder_cover.h"
#include "library/tags/media_tags.h"
#include "support/generated_media.h"
#include "support/qt_printing.h"

using namespace velmora;

namespace {

// One folder of generated files shared by every test of the program: making
// them is most of the time these tests take.
class MediaFolder {
public:
    // The folder is made on the first call, so a run that filters these tests out never starts
    // ffmpeg. Later calls hand back the same files, so a test must not change them; one that needs
    // to write works on a copy.
    static MediaFolder& instance() {
        static MediaFolder folder;
        return folder;
    }

    // Only joins the name to the folder and does not check that the file is there, which lets a
    // test ask for a path that does not exist.
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    // The order of steps matters: the picture comes first because later commands take it as an
    // input, and the untagged MP3 must exist before it is copied into the album folder. `m_dir` is
    // initialised before this body runs, so `path()` already works here.
    MediaFolder() {
        using velmora::testing::generateMedia;
        const QString cover = path("picture.jpg");
        // Three seconds long, which is where the duration of 3 in each expected row comes from.
        const QString tone = QStringLiteral("sine=f=440:d=3");
        generateMedia({"-f", "lavfi", "-i", "color=c=red:s=800x600", "-frames:v", "1", cover});
        // The tone is input 0 and the picture input 1, so this list has to follow the tone's own
        // `-i`. The picture's bytes are copied as they are, and `attached_pic` marks the stream as
        // a cover rather than a video.
        const QStringList withPicture = {"-i", cover, "-map", "0:a", "-map", "1:v", "-c:v", "copy",
                                         "-disposition:v", "attached_pic"};
        // The name and the tags disagree on purpose: the name alone gives "Intro" by "01", so a
        // test can tell which of the two a record was made from.
        generateMedia(QStringList{"-f", "lavfi", "-i", tone} + withPicture +
                      QStringList{"-c:a", "libmp3lame", "-b:a", "192k", "-id3v2_version", "3", "-metadata",
                                  "title=Tema Uno", "-metadata", "artist=La Banda", "-metadata", "album=Disco",
                                  "-metadata", "track=4", "-metadata", "date=2019", "-metadata", "genre=Salsa",
                                  path("01 - Intro.mp3")});
        generateMedia(QStringList{"-f", "lavfi", "-i", tone} + withPicture +
                      QStringList{"-c:a", "flac", "-metadata", "title=Tema FLAC", "-metadata",
                                  "album_artist=Artista del Disco", "-metadata", "album=Disco F", path("b.flac")});
        generateMedia(QStringList{"-f", "lavfi", "-i", tone} + withPicture +
                      QStringList{"-c:a", "aac", "-b:a", "128k", "-metadata", "title=Tema M4A", "-metadata",
                                  "artist=Artista M4A", path("c.m4a")});
        generateMedia({"-f", "lavfi", "-i", tone, "-c:a", "libopus", "-b:a", "96k", "-metadata", "title=Tema Opus",
                       "-metadata", "artist=Artista Opus", path("d.opus")});
        generateMedia({"-f", "lavfi", "-i", tone, "-metadata", "title=Tema WAV", "-metadata", "artist=Artista WAV",
                       path("e.wav")});
        // Dropping all metadata leaves the file name as the only source of title and artist.
        generateMedia({"-f", "lavfi", "-i", tone, "-c:a", "libmp3lame", "-b:a", "128k", "-map_metadata", "-1",
                       path("Los Sin Nombre - Sin Etiquetas.mp3")});
        QDir().mkpath(path("Album"));
        QFile::copy(path("Los Sin Nombre - Sin Etiquetas.mp3"), path("Album/suelta.mp3"));
        // The upper-case extension also checks that a folder picture is found whatever its letter
        // case.
        QFile::copy(cover, path("Album/cover.JPG"));
        // A tag header that promises more than the file holds, then noise.
        QFile broken(path("roto.mp3"));
        broken.open(QIODevice::WriteOnly);
        // The length of 10 is given because the header holds zero bytes; without it the array
        // would end at the first of them. The file is closed when `broken` goes out of scope,
        // before any test can read it.
        broken.write(QByteArray("ID3\x04\x00\x00\x7f\x7f\x7f\x7f", 10) + QByteArray(4000, '\xff'));
    }

    QTemporaryDir m_dir;
};

struct Expected {
    const char* file;
    const char* title;
    const char* artist;
    const char* album;
    int durationSeconds;
    // A rate the encoder fixed, or 0 where only "the file's own" can be asked.
    int bitrateKbps;
    // False covers two cases, a picture in the folder and none at all; the test tells them apart
    // by the "Album/" prefix.
    bool embeddedCover;
};

// GoogleTest finds this by the argument's namespace and shows the file name in failures; without
// it the struct would be printed as raw bytes.
void PrintTo(const Expected& expected, std::ostream* out) { *out << expected.file; }

class TaggedFiles : public ::testing::TestWithParam<Expected> {};

TEST_P(TaggedFiles, RecordCarriesWhatTheFileSays) {
    const Expected expected = GetParam();
    MediaFolder& media = MediaFolder::instance();
    QTemporaryDir cacheDir;
    const auto covers = std::make_shared<CoverCache>(cacheDir.path());
    const QString path = media.path(QString::fromUtf8(expected.file));
    const QFileInfo info(path);
    ASSERT_TRUE(info.isFile()) << path.toStdString();

    // The modification time of 42 is just a marker that must come through unchanged.
    const Track track = indexMediaFile(
        FoundMediaFile{.inputPath = path,
                       .storedPath = path,
                       .sizeBytes = info.size(),
                       .modifiedMs = 42,
                       .folderCover = folderCoverIn(info.path())},
        TagReading{.readTags = true, .covers = covers});

    EXPECT_EQ(track.title(), QString::fromUtf8(expected.title));
    EXPECT_EQ(track.artist(), QString::fromUtf8(expected.artist));
    const QString album = QString::fromUtf8(expected.album);
    // The files lie directly in a temporary folder with a random name, so the fallback album has
    // to be worked out here and cannot stand in the table.
    EXPECT_EQ(track.album(), album.isEmpty() ? QFileInfo(info.path()).fileName() : album);
    EXPECT_EQ(track.durationSeconds(), expected.durationSeconds);
    // The record made from the name alone, used as the reference for the id and the rate. The
    // tolerance below is a whole-number division: 3 either side of 192 and 2 either side of 128.
    const Track byName = trackFromMediaFile(path, path, TrackSource::Device, info.size());
    // The average over the stream, which the frames' padding moves by a little.
    if (expected.bitrateKbps > 0)
        EXPECT_NEAR(track.bitrateKbps(), expected.bitrateKbps, expected.bitrateKbps / 50);
    else
        EXPECT_NE(track.bitrateKbps(), byName.bitrateKbps()) << "the file's own rate, not the one of its extension";
    EXPECT_EQ(track.fileModifiedMs(), 42);
    EXPECT_EQ(track.id(), byName.id()) << "tags never change which row a file is";

    if (expected.embeddedCover) {
        ASSERT_TRUE(track.localCoverPath().has_value());
        EXPECT_TRUE(track.localCoverPath()->startsWith(cacheDir.path()));
        const QImage cover(*track.localCoverPath());
        // The source is 800x600, so the height becomes 600 * 512 / 800 = 384.
        EXPECT_EQ(cover.size(), QSize(512, 384)) << "scaled to 512 on its longer side";
    } else if (QString::fromUtf8(expected.file).startsWith("Album/")) {
        // A folder picture is referred to where it lies, not copied into the cache.
        EXPECT_EQ(track.localCoverPath(), std::optional(media.path("Album/cover.JPG")));
    } else {
        EXPECT_FALSE(track.localCoverPath().has_value());
    }
}

// Test names may hold only letters, digits and underscores, so rows are named by position, "case0"
// to "case6", and not by file.
INSTANTIATE_TEST_SUITE_P(
    Formats, TaggedFiles,
    ::testing::Values(
        // The tags win over the name rule, which would make "01" the artist.
        Expected{"01 - Intro.mp3", "Tema Uno", "La Banda", "Disco", 3, 192, true},
        // The album's artist stands in for a missing artist.
        Expected{"b.flac", "Tema FLAC", "Artista del Disco", "Disco F", 3, 0, true},
        // No album tag: the folder's name, as for every "" below.
        Expected{"c.m4a", "Tema M4A", "Artista M4A", "", 3, 0, true},
        Expected{"d.opus", "Tema Opus", "Artista Opus", "", 3, 0, false},
        Expected{"e.wav", "Tema WAV", "Artista WAV", "", 3, 0, false},
        Expected{"Los Sin Nombre - Sin Etiquetas.mp3", "Sin Etiquetas", "Los Sin Nombre", "", 3, 128, false},
        Expected{"Album/suelta.mp3", "suelta", "Almacenamiento del Dispositivo", "Album", 3, 128, false}),
    [](const ::testing::TestParamInfo<Expected>& info) { return "case" + std::to_string(info.index); });

TEST(MediaTags, TagsGiveTheRestOfTheirFacts) {
    const std::optional<MediaTags> tags = readMediaTags(MediaFolder::instance().path("01 - Intro.mp3"));
    ASSERT_TRUE(tags);
    EXPECT_EQ(tags->trackNumber, 4);
    EXPECT_EQ(tags->year, 2019);
    EXPECT_EQ(tags->genre, "Salsa");
}

TEST(MediaTags, UnreadableFilesKeepTheNameRuleAndNoPicture) {
    MediaFolder& media = MediaFolder::instance();
    // A header that lies about its size, a file that is not sound, and a path with nothing behind
    // it. Both records are given the same size of 10, so their rates can be compared.
    for (const QString& path : {media.path("roto.mp3"), media.path("picture.jpg"), media.path("no_existe.mp3")}) {
        const Track byName = trackFromMediaFile(path, path, TrackSource::Device, 10);
        const Track track = indexMediaFile(FoundMediaFile{.inputPath = path, .storedPath = path, .sizeBytes = 10},
                                           TagReading{.readTags = true, .covers = nullptr});
        EXPECT_EQ(track.title(), byName.title()) << path.toStdString();
        EXPECT_EQ(track.artist(), byName.artist()) << path.toStdString();
        EXPECT_EQ(track.bitrateKbps(), byName.bitrateKbps()) << path.toStdString();
        EXPECT_EQ(track.durationSeconds(), 0) << path.toStdString();
        EXPECT_FALSE(track.localCoverPath().has_value()) << path.toStdString();
    }
}

TEST(MediaTags, ReadingSwitchedOffGivesTheNameRuleExactly) {
    const QString path = MediaFolder::instance().path("01 - Intro.mp3");
    // This file is fully tagged and has a picture, so a title of "Intro", a duration of 0 and no
    // cover show that none of it was read.
    const Track track = indexMediaFile(FoundMediaFile{.inputPath = path, .storedPath = path, .sizeBytes = 9},
                                       TagReading{.readTags = false, .covers = nullptr});
    const Track byName = trackFromMediaFile(path, path, TrackSource::Device, 9);
    EXPECT_EQ(track.title(), "Intro");
    EXPECT_EQ(track.artist(), "01");
    EXPECT_EQ(track.toMap().value("bitrate_kbps"), byName.toMap().value("bitrate_kbps"));
    EXPECT_EQ(track.durationSeconds(), 0);
    EXPECT_FALSE(track.localCoverPath().has_value());
}

// Texts with NULs (which separate the values of one tag) and control
// characters, a text too long for a name and a picture larger than any
// cover: each is cleaned, cut or ignored.
TEST(MediaTags, HostileValuesAreCleanedOrIgnored) {
    QTemporaryDir dir;
    const QString path = dir.filePath("hostil.mp3");
    // Saving tags rewrites the file, so this works on a copy and leaves the shared one as it was.
    ASSERT_TRUE(QFile::copy(MediaFolder::instance().path("Los Sin Nombre - Sin Etiquetas.mp3"), path));
    {
        // The block closes the file before `readMediaTags` opens it again.
        TagLib::MPEG::File file(QFile::encodeName(path).constData());
        TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
        const wchar_t title[] = L"T\u00edtulo\0con\x01rarezas  ";
        // The explicit length keeps the text after the inner NUL; the one taken off is the
        // literal's own terminator.
        tag->setTitle(TagLib::String(std::wstring(title, std::size(title) - 1)));
        tag->setArtist(TagLib::String(std::string(2000, 'a')));
        auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
        picture->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
        picture->setPicture(TagLib::ByteVector(uint(kMaxEmbeddedPictureBytes + 1), 'x'));
        // The tag owns the frame from here on and deletes it, so there is no `delete` for it.
        tag->addFrame(picture);
        ASSERT_TRUE(file.save());
    }
    const std::optional<MediaTags> tags = readMediaTags(path);
    ASSERT_TRUE(tags);
    // The NUL became ", ", the control character a space, and the trailing spaces were dropped.
    EXPECT_EQ(tags->title, QString::fromUtf8("Título, con rarezas"));
    EXPECT_EQ(tags->artist.size(), 500);
    EXPECT_TRUE(tags->picture.isEmpty());
}

TEST(CoverCacheTest, OnePictureIsOneFileAndUnusedOnesGo) {
    QTemporaryDir dir;
    CoverCache cache(dir.filePath("covers"));
    QFile source(MediaFolder::instance().path("picture.jpg"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray picture = source.readAll();

    const std::optional<QString> first = cache.store(picture);
    ASSERT_TRUE(first);
    // A second cache over the same folder (the next run) finds the same file.
    EXPECT_EQ(CoverCache(dir.filePath("covers")).store(picture), first);
    EXPECT_EQ(cache.store(picture), first);
    EXPECT_FALSE(cache.store(QByteArray("no es una imagen")));
    // Three stores of the same bytes, two caches and one refused text leave a single file.
    EXPECT_EQ(QDir(dir.filePath("covers")).entryList(QDir::Files).size(), 1);

    // A picture written a moment ago may belong to a row not stored yet.
    EXPECT_EQ(cache.removeUnused({}), 0);
    // Moves the file's time back an hour so that it no longer counts as just written. `ReadWrite`
    // is used because `setFileTime` needs an open file and `WriteOnly` would empty it.
    QFile written(*first);
    ASSERT_TRUE(written.open(QIODevice::ReadWrite));
    written.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    written.close();
    // The argument lists the pictures still in use: an old file that is named stays, and the same
    // file goes once it is not.
    EXPECT_EQ(cache.removeUnused({*first}), 0);
    EXPECT_EQ(cache.removeUnused({}), 1);
    EXPECT_FALSE(QFile::exists(*first));
    EXPECT_EQ(cache.store(picture), first) << "written again when met again";
    EXPECT_TRUE(QFile::exists(*first));
}

TEST(FolderCover, PrefersTheUsualNamesInTheirOrder) {
    struct Case {
        QStringList files;
        QString expected;
    };
    // The order of the names decides, not that of the files: "cover" beats "front", and "folder"
    // beats "albumart". Letter case is ignored in matching, but the path keeps the file's own
    // spelling. The last row has no match: a wrong extension, an unlisted name and a name that
    // only begins like a cover.
    const Case cases[] = {
        {{"a.mp3", "Front.PNG", "COVER.jpeg"}, "COVER.jpeg"},
        {{"folder.jpg", "albumart.png"}, "folder.jpg"},
        {{"AlbumArt.JPG"}, "AlbumArt.JPG"},
        {{"cover.gif", "portada.jpg", "cover.jpg.txt"}, ""},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        for (const QString& name : c.files) {
            QFile file(dir.filePath(name));
            // Opening creates an empty file, which is enough because the choice rests on names and
            // not on contents.
            file.open(QIODevice::WriteOnly);
        }
        const std::optional<QString> found = folderCoverIn(dir.path());
        // An empty expectation means nothing was found; joining it to the folder would give the
        // folder's own path instead.
        EXPECT_EQ(found.value_or(QString()), c.expected.isEmpty() ? QString() : dir.filePath(c.expected))
            << c.files.join(", ").toStdString();
    }
}

} // namespace
