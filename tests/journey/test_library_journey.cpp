#include <QDir>
#include <QPointer>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <sqlite3.h>

#include <qcoro/qcorotask.h>

#include "controller/app_controller.h"
#include "journey_harness.h"
#include "platform/app_paths.h"
#include "playback/media_player.h"
#include "support/generated_media.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;

const QString kFilterHint = QStringLiteral("Filtrar por título, artista o álbum en tu biblioteca...");

// One value of the library file, read the way any other program would read it.
QString storedValue(const QString& statement, const QString& parameter) {
    const QByteArray file = QDir(applicationSupportDirectory()).filePath("velmora_db/velmora_library.db").toUtf8();
    sqlite3* database = nullptr;
    QString value;
    if (sqlite3_open_v2(file.constData(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        const QByteArray sql = statement.toUtf8();
        const QByteArray bound = parameter.toUtf8();
        if (sqlite3_prepare_v2(database, sql.constData(), -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, bound.constData(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW)
                value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(database);
    return value;
}

// The three files of the user's music folder, made for this run.
void generateMusicFolder() {
    const QDir music(qEnvironmentVariable("USERPROFILE") + QStringLiteral("/Music"));
    ASSERT_TRUE(music.mkpath(QStringLiteral(".")));
    const QStringList tone{"-f", "lavfi", "-i", "sine=frequency=440:duration=60"};
    generateMedia(tone +
                  QStringList{"-c:a", "libmp3lame", "-b:a", "128k", music.filePath("Los Andes - Noche de Cumbia.mp3")});
    generateMedia(tone + QStringList{"-c:a", "libmp3lame", "-b:a", "128k", music.filePath("Sol - Mañana Azul.mp3")});
    generateMedia(tone + QStringList{"-c:a", "flac", music.filePath("mi_cancion.flac")});
}

// From indexed files to a playlist that plays, by mouse and keyboard alone.
TEST(LibraryJourney, FromIndexedFilesToAPlayingPlaylist) {
    ASSERT_NO_FATAL_FAILURE(generateMusicFolder());
    JourneyHarness& app = JourneyHarness::start();
    AppController& controller = app.controller();
    ASSERT_TRUE(app.waitForStartUp());

    // The storage center's rescan (its screen comes later) indexes the music folder.
    EXPECT_EQ(QCoro::waitFor(controller.rescanAllDeviceFolders()), 3);

    // The library page lists the files with the texts their names give.
    app.click(app.waitForControl(QStringLiteral("Mi Biblioteca")));
    ASSERT_NE(app.waitForControl(QStringLiteral("En Dispositivo (3)")), nullptr);
    for (const auto& [title, artist] : {std::pair("Noche de Cumbia", "Los Andes"), std::pair("Mañana Azul", "Sol"),
                                        std::pair("mi cancion", "Almacenamiento del Dispositivo")}) {
        QQuickItem* row = app.waitForControl(QString::fromUtf8(title));
        ASSERT_NE(row, nullptr) << title;
        EXPECT_NE(app.text(QString::fromUtf8(artist), row), nullptr) << artist;
        EXPECT_NE(app.text(QStringLiteral("En Dispositivo"), row), nullptr) << title;
    }
    // The rate the file itself gives, not the one its extension would.
    const QList<Track> library = controller.libraryTracks();
    const auto flac = std::find_if(library.begin(), library.end(),
                                   [](const Track& track) { return track.title() == QStringLiteral("mi cancion"); });
    ASSERT_NE(flac, library.end());
    EXPECT_NE(flac->bitrateKbps(), 1411);
    EXPECT_NE(app.text(flac->qualityBadge(), app.control(QStringLiteral("mi cancion"))), nullptr)
        << flac->qualityBadge().toStdString();
    app.screenshot(QStringLiteral("wide_library"));

    // Typing in the filter narrows the list.
    app.click(app.waitForControl(kFilterHint));
    app.type(QStringLiteral("cumbia"));
    ASSERT_TRUE(app.waitUntil([&] { return app.control(QStringLiteral("Mañana Azul")) == nullptr; }, 5s));
    EXPECT_EQ(app.control(QStringLiteral("mi cancion")), nullptr);
    QPointer<QQuickItem> row = app.control(QStringLiteral("Noche de Cumbia"));
    ASSERT_NE(row, nullptr);

    // A click on the row plays it: the engine plays and the row is highlighted.
    app.click(row, {0.3, 0.5});
    ASSERT_TRUE(app.waitUntil([&] { return controller.isPlaying() && controller.positionMs() > 300; }));
    ASSERT_TRUE(controller.currentTrack().has_value());
    EXPECT_EQ(controller.currentTrack()->title(), QStringLiteral("Noche de Cumbia"));
    EXPECT_TRUE(controller.player()->isPlaying());
    // Playing in the wide layout puts the video stage beside the page, whose row is found again.
    ASSERT_TRUE(app.waitUntil([&] {
        row = app.control(QStringLiteral("Noche de Cumbia"));
        return row && row->property("isCurrent").toBool();
    }));
    EXPECT_EQ(app.control(kFilterHint)->property("text").toString(), QStringLiteral("cumbia"));
    app.screenshot(QStringLiteral("wide_library_playing"));

    // The heart marks it, and the favourites chip shows it.
    app.click(app.control(QStringLiteral("Añadir a favoritos"), row));
    ASSERT_TRUE(app.waitUntil([&] { return app.control(QStringLiteral("Quitar de favoritos"), row) != nullptr; }, 5s));
    // Beside the video stage the chip row is short: its button brings the last chip into view.
    for (int press = 0; press < 5 && !app.control(QStringLiteral("Favoritos")); ++press) {
        app.click(app.control(QStringLiteral("Desplazar opciones")));
        app.waitUntil([] { return false; }, 400ms);
    }
    app.click(app.waitForControl(QStringLiteral("Favoritos")));
    ASSERT_TRUE(app.waitUntil([&] { return controller.libraryFilter() == LibraryFilter::Favorites; }, 5s));
    ASSERT_TRUE(app.waitUntil([&] { return app.control(QStringLiteral("Noche de Cumbia")) != nullptr; }, 5s));
    const QString trackId = controller.currentTrack()->id();
    EXPECT_EQ(storedValue("SELECT is_favorite FROM tracks WHERE id = ?", trackId), QStringLiteral("1"));

    // A playlist is made in the dialog.
    app.click(app.waitForControl(QStringLiteral("Playlists Híbridas")));
    app.click(app.waitForControl(QStringLiteral("Nueva")));
    app.click(app.waitForControl(QStringLiteral("Nombre de la Playlist")));
    app.type(QStringLiteral("Noche"));
    app.click(app.waitForControl(QStringLiteral("Crear")));
    ASSERT_TRUE(app.waitUntil([&] { return app.control(QStringLiteral("Crear")) == nullptr; }, 5s));
    ASSERT_TRUE(
        app.waitUntil([&] { return app.text(QStringLiteral("0 canciones • Playlist híbrida")) != nullptr; }, 5s));

    // The track goes in from its row's menu.
    app.click(app.waitForControl(QStringLiteral("Mi Biblioteca")));
    row = app.waitForControl(QStringLiteral("Noche de Cumbia"));
    app.click(app.control(QStringLiteral("Show menu"), row));
    app.click(app.waitForControl(QStringLiteral("Guardar en Playlist")));
    app.click(app.waitForControl(QStringLiteral("Noche")));
    ASSERT_TRUE(app.waitUntil([&] { return app.text(QStringLiteral("Añadir a Playlist")) == nullptr; }, 5s));
    EXPECT_TRUE(
        storedValue("SELECT track_ids_json FROM playlists WHERE name = ?", QStringLiteral("Noche")).contains(trackId));

    // The playlists page counts it and plays it.
    app.click(app.waitForControl(QStringLiteral("Playlists Híbridas")));
    ASSERT_TRUE(
        app.waitUntil([&] { return app.text(QStringLiteral("1 canciones • Playlist híbrida")) != nullptr; }, 5s));
    const int requestsBefore = controller.playRequestCount();
    app.click(app.waitForControl(QStringLiteral("Reproducir Playlist")));
    ASSERT_TRUE(app.waitUntil([&] { return controller.playRequestCount() == requestsBefore + 1; }, 5s));
    ASSERT_TRUE(app.waitUntil([&] { return controller.isPlaying() && controller.queue().size() == 1; }));
    EXPECT_EQ(controller.queue().first().id(), trackId);

    // At 859 pixels the bottom bar takes the sidebar's place, and the player
    // sheet opens once for the play requests made in the wide layout.
    app.resize(859, 720);
    ASSERT_TRUE(app.waitUntil([&] { return app.control(QStringLiteral("Biblioteca")) != nullptr; }, 5s));
    EXPECT_EQ(app.control(QStringLiteral("Mi Biblioteca")), nullptr);
    EXPECT_NE(app.control(QStringLiteral("Bóveda")), nullptr);
    QQuickItem* shell = app.control(QStringLiteral("Biblioteca"))->window()->contentItem();
    const auto playerSheet = [&] { return app.item(QStringLiteral("nowPlayingContent")); };
    ASSERT_TRUE(app.waitUntil(
        [&] { return playerSheet() && app.text(QStringLiteral("Noche de Cumbia"), playerSheet()) != nullptr; }, 5s))
        << "the player sheet shows the current track";
    app.screenshot(QStringLiteral("narrow_player_sheet"));
    // A tap above the sheet closes it; the bottom bar is there beneath.
    app.clickAt(QPoint(shell->width() / 2, 20));
    ASSERT_TRUE(app.waitUntil([&] { return playerSheet() == nullptr; }, 5s));
    app.screenshot(QStringLiteral("narrow_playlists"));
    app.click(app.control(QStringLiteral("Biblioteca")));
    ASSERT_TRUE(app.waitUntil([&] { return app.control(QStringLiteral("Noche de Cumbia")) != nullptr; }, 5s));
    EXPECT_TRUE(app.control(QStringLiteral("Noche de Cumbia"))->property("isCurrent").toBool());
    app.screenshot(QStringLiteral("narrow_library_playing"));
    EXPECT_TRUE(controller.isPlaying());
}

} // namespace
} // namespace velmora::testing
