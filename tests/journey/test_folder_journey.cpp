#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

#include <gtest/gtest.h>

#include "controller/app_controller.h"
#include "desktop/mpris_metadata.h"
#include "journey_harness.h"
#include "library/database/database_service.h"
#include "support/generated_media.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__)
// The sanitized build runs everything several times slower.
constexpr auto kArrivalLimit = 8s;
#else
constexpr auto kArrivalLimit = 2s;
#endif

// A tagged MP3 of four seconds; with a picture inside when one is given.
void makeSong(const QString& path, const QString& title, const QString& artist, const QString& album, int track,
              const QString& picture = {}) {
    QStringList arguments{"-f", "lavfi", "-i", "sine=frequency=330:duration=4"};
    if (!picture.isEmpty())
        arguments += QStringList{"-i", picture, "-map", "0:a", "-map", "1:v", "-c:v", "copy", "-disposition:v",
                                 "attached_pic"};
    arguments += QStringList{"-c:a", "libmp3lame", "-b:a", "160k", "-id3v2_version", "3", "-metadata",
                             "title=" + title, "-metadata", "artist=" + artist, "-metadata", "album=" + album,
                             "-metadata", "track=" + QString::number(track), path};
    generateMedia(arguments);
}

void makePicture(const QString& path, const char* colour) {
    generateMedia({"-f", "lavfi", "-i", QStringLiteral("color=c=%1:s=600x600").arg(QLatin1String(colour)), "-frames:v",
                   "1", path});
}

// Set in the program that the journey starts again on the same folders.
constexpr const char* kRestartedRun = "VELMORA_JOURNEY_RESTARTED";

QDir journeyHome() { return QDir(qEnvironmentVariable("VELMORA_JOURNEY_HOME")); }

// Two albums as a user keeps them: one with its pictures inside the files
// (but for one song), one with a picture file beside its song.
QString generatedCollection(const QDir& run) {
    const QDir root(run.filePath(QStringLiteral("Mis Discos")));
    root.mkpath(QStringLiteral("Sol de Noche"));
    root.mkpath(QStringLiteral("Otro Lado"));
    const QString orange = run.filePath(QStringLiteral("naranja.jpg"));
    makePicture(orange, "orange");
    makeSong(root.filePath("Sol de Noche/01 - pista uno.mp3"), "Luz de Luna", "Orquesta Alba", "Sol de Noche", 1, orange);
    makeSong(root.filePath("Sol de Noche/02 - pista dos.mp3"), "Marea Lenta", "Orquesta Alba", "Sol de Noche", 2, orange);
    makeSong(root.filePath("Sol de Noche/03 - pista tres.mp3"), "Sin Portada", "Orquesta Alba", "Sol de Noche", 3);
    makeSong(root.filePath("Otro Lado/tema.mp3"), "Camino Azul", "Dúo Brisa", "Otro Lado", 1);
    makePicture(root.filePath("Otro Lado/folder.jpg"), "blue");
    QFile::remove(root.filePath("Sol de Noche/cover.jpg"));
    return root.path();
}

// A folder recorded as watched in one run of the program...
TEST(FolderJourney, AFolderRecordedAsWatchedIsIndexedAtTheNextStart) {
    if (qEnvironmentVariableIsSet(kRestartedRun)) GTEST_SKIP() << "this is the restarted program";
    const QString collection = generatedCollection(journeyHome());
    makeSong(journeyHome().filePath(QStringLiteral("nueva.mp3")), QStringLiteral("Recién Llegada"),
             QStringLiteral("Orquesta Alba"), QStringLiteral("Sol de Noche"), 4);
    JourneyHarness& app = JourneyHarness::start();
    ASSERT_TRUE(app.waitForStartUp());
    QCoro::waitFor(DatabaseService::instance().addWatchedFolder(collection));
    EXPECT_EQ(app.controller().deviceTrackCount(), 0);
    app.window().hide();

    QProcess restarted;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kRestartedRun), QStringLiteral("1"));
    restarted.setProcessEnvironment(environment);
    restarted.setProcessChannelMode(QProcess::MergedChannels);
    restarted.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=FolderJourney.AWatchedFolderShowsWhatItsFilesSayAndFollowsTheirChanges")});
    ASSERT_TRUE(restarted.waitForFinished(240'000));
    const QString output = QString::fromUtf8(restarted.readAll());
    EXPECT_EQ(restarted.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// ...is indexed at the next start with no click; its rows show what the tags
// say, real lengths before anything plays and the pictures, which the player
// and the media controls carry too. Files copied in or removed while the
// program runs reach the library by themselves, and with tag reading off a
// rescan gives the names of the files again.
TEST(FolderJourney, AWatchedFolderShowsWhatItsFilesSayAndFollowsTheirChanges) {
    if (!qEnvironmentVariableIsSet(kRestartedRun)) GTEST_SKIP() << "runs as the restarted program of the journey above";
    const QString collection = journeyHome().filePath(QStringLiteral("Mis Discos"));
    const QString newcomer = journeyHome().filePath(QStringLiteral("nueva.mp3"));
    JourneyHarness& app = JourneyHarness::start();
    AppController& controller = app.controller();
    ASSERT_TRUE(app.waitForStartUp());
    EXPECT_EQ(controller.deviceTrackCount(), 4) << "indexed at start, without a click";

    app.click(app.waitForControl(QStringLiteral("Mi Biblioteca")));
    for (const QString& title : {QStringLiteral("Luz de Luna"), QStringLiteral("Marea Lenta"),
                                 QStringLiteral("Sin Portada"), QStringLiteral("Camino Azul")}) {
        QQuickItem* row = app.waitForControl(title);
        ASSERT_NE(row, nullptr) << title.toStdString();
        EXPECT_NE(app.text(QStringLiteral("00:04"), row), nullptr) << title.toStdString() << ": its length before playing";
        const bool pictured = title != QStringLiteral("Sin Portada");
        EXPECT_EQ(app.waitUntil([&] { return JourneyHarness::showsPicture(row); }, pictured ? 5s : 1s), pictured)
            << title.toStdString();
    }
    EXPECT_NE(app.text(QStringLiteral("Orquesta Alba")), nullptr);
    EXPECT_EQ(app.text(QStringLiteral("MP3 • 256kbps")), nullptr) << "the files' own rate, not the extension's";
    app.screenshot(QStringLiteral("library_tagged_covers"));

    // Playing one: the full player shows its picture, and the media controls name it.
    app.click(app.waitForControl(QStringLiteral("Luz de Luna")));
    ASSERT_TRUE(app.waitUntil([&] { return controller.isPlaying(); }, 10s));
    QQuickItem* bar = nullptr;
    ASSERT_TRUE(app.waitUntil([&] { return (bar = app.item(QStringLiteral("miniPlayerBar"))) != nullptr; }, 5s));
    app.click(bar, {0.005, 0.5});
    QQuickItem* player = nullptr;
    ASSERT_TRUE(app.waitUntil([&] { return (player = app.item(QStringLiteral("nowPlayingContent"))) != nullptr; }, 5s));
    EXPECT_TRUE(app.waitUntil([&] { return JourneyHarness::showsPicture(player); }, 5s));
    const QVariantMap metadata = desktop::trackMetadata(controller.currentTrack(), 0ms);
    const QUrl artUrl(metadata.value(QStringLiteral("mpris:artUrl")).toString());
    EXPECT_TRUE(artUrl.isLocalFile() && QFile::exists(artUrl.toLocalFile())) << artUrl.toString().toStdString();
    EXPECT_EQ(metadata.value(QStringLiteral("xesam:trackNumber")).toInt(), 1);
    app.screenshot(QStringLiteral("now_playing_cover"));
    app.click(app.control(QStringLiteral("Minimizar reproductor"), player));
    ASSERT_TRUE(app.waitUntil([&] { return app.item(QStringLiteral("nowPlayingContent")) == nullptr; }, 5s));
    QCoro::waitFor(controller.pauseSmoothly());

    // A song copied in while the program runs arrives in moments, and leaves when removed.
    const QString arrived = collection + QStringLiteral("/Sol de Noche/04 - nueva.mp3");
    ASSERT_TRUE(QFile::copy(newcomer, arrived));
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(app.waitUntil([&] { return app.control(QStringLiteral("Recién Llegada")) != nullptr; }, kArrivalLimit))
        << "not in the library " << clock.elapsed() << " ms after the copy";
    ASSERT_TRUE(QFile::remove(arrived));
    clock.restart();
    EXPECT_TRUE(app.waitUntil([&] { return app.control(QStringLiteral("Recién Llegada")) == nullptr; }, kArrivalLimit))
        << "still in the library " << clock.elapsed() << " ms after the removal";

    // With tag reading off, a rescan gives what the names alone say.
    app.click(app.waitForControl(QStringLiteral("Vault & Dispositivo")));
    const QString switchName = QStringLiteral("Leer etiquetas y carátulas de los archivos");
    QQuickItem* cards = nullptr;
    ASSERT_TRUE(app.waitUntil([&] { return (cards = app.item(QStringLiteral("storageCards"))) != nullptr; }, 5s));
    ASSERT_TRUE(app.scrollUntilShown(switchName, cards));
    QQuickItem* tagSwitch = app.control(switchName);
    ASSERT_NE(tagSwitch, nullptr);
    app.screenshot(QStringLiteral("storage_tag_switch"));
    EXPECT_TRUE(tagSwitch->property("checked").toBool());
    app.click(tagSwitch);
    ASSERT_TRUE(app.waitUntil([&] { return !controller.readFileTags(); }, 5s));
    app.click(app.waitForControl(QStringLiteral("Re-escanear carpetas del dispositivo")));
    ASSERT_TRUE(app.waitUntil([&] { return !controller.isScanningDevice() && controller.deviceTrackCount() == 4; }, 10s));
    app.click(app.waitForControl(QStringLiteral("Mi Biblioteca")));
    QQuickItem* plain = app.waitForControl(QStringLiteral("pista uno"));
    ASSERT_NE(plain, nullptr) << "the name rule's title";
    EXPECT_EQ(app.control(QStringLiteral("Luz de Luna")), nullptr);
    for (const Track& track : controller.libraryTracks()) {
        EXPECT_EQ(track.qualityBadge(), QStringLiteral("MP3 • 256kbps")) << track.title().toStdString();
        EXPECT_FALSE(track.localCoverPath().has_value()) << track.title().toStdString();
    }
    app.screenshot(QStringLiteral("library_tags_off"));
}

} // namespace
} // namespace velmora::testing
