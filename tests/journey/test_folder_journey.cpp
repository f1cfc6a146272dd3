#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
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

// Two albums as a user keeps them: one with its pictures inside the files
// (but for one song), one with a picture file beside its song.
QString generatedCollection(const QTemporaryDir& run) {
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

QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

// A folder recorded as watched is indexed at the next start with no click;
// its rows show what the tags say, real lengths before anything plays and the
// pictures, which the player and the media controls carry too. Files copied
// in or removed while the program runs reach the library by themselves, and
// with tag reading off a rescan gives the names of the files again.
TEST(FolderJourney, AWatchedFolderShowsWhatItsFilesSayAndFollowsTheirChanges) {
    QTemporaryDir run;
    const QString collection = generatedCollection(run);
    const QString newcomer = run.filePath(QStringLiteral("nueva.mp3"));
    makeSong(newcomer, QStringLiteral("Recién Llegada"), QStringLiteral("Orquesta Alba"), QStringLiteral("Sol de Noche"), 4);
    QCoro::waitFor(DatabaseService::instance().addWatchedFolder(collection));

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
    EXPECT_NE(app.text(QStringLiteral("MP3 • 160kbps")), nullptr);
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
    QQuickItem* tagSwitch = app.waitForControl(QStringLiteral("Leer etiquetas y carátulas de los archivos"));
    ASSERT_NE(tagSwitch, nullptr);
    EXPECT_TRUE(tagSwitch->property("checked").toBool());
    app.click(tagSwitch);
    ASSERT_TRUE(app.waitUntil([&] { return !controller.readFileTags(); }, 5s));
    app.click(app.waitForControl(QStringLiteral("Re-escanear carpetas del dispositivo")));
    ASSERT_TRUE(app.waitUntil([&] { return !controller.isScanningDevice() && controller.deviceTrackCount() == 4; }, 10s));
    app.click(app.waitForControl(QStringLiteral("Mi Biblioteca")));
    QQuickItem* plain = app.waitForControl(QStringLiteral("pista uno"));
    ASSERT_NE(plain, nullptr) << "the name rule's title";
    EXPECT_EQ(app.control(QStringLiteral("Luz de Luna")), nullptr);
    EXPECT_NE(app.text(QStringLiteral("MP3 • 256kbps"), plain), nullptr) << textOf(plain).toStdString();
    app.screenshot(QStringLiteral("library_tags_off"));
}

} // namespace
} // namespace velmora::testing
