import QtQuick
import QtQuick.Controls
import QtTest
import Velmora
import VelmoraTest

// The library and playlists pages in the home shell, on a controller with a
// scripted engine: chips and counts, the text filter, playing the list, the
// empty state, playlist cards and the create dialog.
Item {
    id: window
    width: 1280
    height: 720

    Component {
        id: appComponent
        VelmoraApp {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "LibraryPages"
        when: windowShown

        property var app: null
        property var shell: null
        property var controller: null

        function init() {
            window.width = 1280;
            app = createTemporaryObject(appComponent, window);
            // Nothing arranged below may be replaced by the start-up library load.
            tryVerify(() => TestDriver.startUpSettled());
            shell = app.home;
            controller = app.controller;
        }

        // The library and playlists are stored: each test starts without them.
        function cleanup() {
            controller.library.setFilter(VelmoraEnums.LibraryFilter.All);
            controller.library.setSearchQuery("");
            while (controller.library.playlistCount > 0) {
                const count = controller.library.playlistCount;
                controller.library.deletePlaylist(controller.library.playlists.get(0).id);
                tryCompare(controller.library, "playlistCount", count - 1);
            }
            TestDriver.storeLibraryTracks([]);
        }

        function find(item, matches) {
            if (matches(item))
                return item;
            const children = item.children || [];
            for (let i = 0; i < children.length; ++i) {
                const found = find(children[i], matches);
                if (found)
                    return found;
            }
            return null;
        }

        // A control by its accessible name; text items (they count lines) are left out.
        function named(accessibleName, root) {
            return find(root || shell, item => item.visible && item.Accessible.name === accessibleName
                        && item.lineCount === undefined);
        }

        // Waits for a control that a list lays out on its next polish.
        function shown(accessibleName, root) {
            tryVerify(() => named(accessibleName, root) !== null, 3000, accessibleName + " is shown");
            return named(accessibleName, root);
        }

        function byObjectName(name) {
            return find(shell, item => item.objectName === name);
        }

        function textShown(text, root) {
            return find(root || shell, item => item.visible && item.text === text) !== null;
        }

        function overlay() {
            return shell.Overlay.overlay;
        }

        // Three device files, one of them a favourite, and two vault copies.
        function fillLibrary() {
            const tracks = [
                { id: "device_1", title: "Noche de Cumbia", artist: "Los Andes", source: VelmoraEnums.TrackSource.Device, isFavorite: true },
                { id: "device_2", title: "Mañana Azul", artist: "Sol", source: VelmoraEnums.TrackSource.Device },
                { id: "device_3", title: "Cumbia del Mar", artist: "Ola", source: VelmoraEnums.TrackSource.Device },
                { id: "vault_a", title: "Guardada Uno", artist: "Canal", source: VelmoraEnums.TrackSource.Vault, youtubeVideoId: "a" },
                { id: "vault_b", title: "Guardada Dos", artist: "Canal", source: VelmoraEnums.TrackSource.Vault, youtubeVideoId: "b" }
            ];
            for (const fields of tracks)
                fields.localFilePath = TestDriver.mediaFile(fields.id + ".mp3");
            TestDriver.storeLibraryTracks(tracks.map(fields => TestDriver.makeTrack(fields)));
        }

        function openLibrary() {
            fillLibrary();
            mouseClick(named("Mi Biblioteca"));
            const page = byObjectName("libraryPage");
            verify(page !== null);
            return page;
        }

        function libraryTrack(id) {
            const tracks = controller.library.tracks;
            for (let i = 0; i < tracks.count; ++i) {
                if (tracks.get(i).id === id)
                    return tracks.get(i);
            }
            return null;
        }

        function rowTitles() {
            const list = byObjectName("libraryList");
            const titles = [];
            for (let i = 0; i < list.count; ++i)
                titles.push(list.model.get(i).title);
            return titles;
        }

        function typeFilter(text) {
            const field = named("Filtrar por título, artista o álbum en tu biblioteca...");
            mouseClick(field);
            field.selectAll();
            if (text.length === 0)
                keyClick(Qt.Key_Delete);
            for (const character of text)
                keyClick(character);
        }

        function test_chips_count_the_whole_library_and_choose_the_filter() {
            openLibrary();
            verify(named("Todo (5)") !== null);
            verify(named("Velmora Vault (2)") !== null);
            verify(named("En Dispositivo (3)") !== null);
            verify(named("Favoritos") !== null);
            verify(named("Todo (5)").selected);

            mouseClick(named("En Dispositivo (3)"));
            compare(controller.library.filter, VelmoraEnums.LibraryFilter.Device);
            verify(named("En Dispositivo (3)").selected);
            compare(named("En Dispositivo (3)").selectedColor.toString(), "#7c4dff");
            compare(rowTitles().sort(), ["Cumbia del Mar", "Mañana Azul", "Noche de Cumbia"]);
            // Choosing the chip already chosen keeps it.
            mouseClick(named("En Dispositivo (3)"));
            compare(controller.library.filter, VelmoraEnums.LibraryFilter.Device);

            mouseClick(named("Favoritos"));
            compare(rowTitles(), ["Noche de Cumbia"]);
        }

        function test_a_text_filter_hiding_everything_shows_the_empty_state_and_keeps_the_counts() {
            openLibrary();
            typeFilter("cumbia");
            compare(controller.library.searchQuery, "cumbia");
            compare(rowTitles().sort(), ["Cumbia del Mar", "Noche de Cumbia"]);
            typeFilter("zzz");
            verify(byObjectName("libraryEmptyState").visible);
            verify(!byObjectName("libraryList").visible);
            verify(textShown("No hay canciones en esta vista todavía."));
            verify(textShown("Descarga música desde el buscador de YouTube o añade carpetas/archivos de tu dispositivo."));
            verify(named("Todo (5)") !== null, "the chips still count the whole library");
            verify(named("Velmora Vault (2)") !== null);
            verify(named("Todo") === null, "nothing to play");
        }

        function test_empty_state_buttons_lead_to_search_and_storage_data() {
            return [
                { tag: "Buscar en YouTube", tab: 0 },
                { tag: "Cargar del Dispositivo", tab: 2 }
            ];
        }

        function test_empty_state_buttons_lead_to_search_and_storage(data) {
            shell.selectedTab = 1;
            verify(byObjectName("libraryEmptyState").visible);
            mouseClick(named(data.tag));
            compare(shell.selectedTab, data.tab);
        }

        function test_todo_plays_the_filtered_list_from_its_first_track() {
            openLibrary();
            mouseClick(named("En Dispositivo (3)"));
            typeFilter("a");
            const shown = rowTitles();
            mouseClick(named("Todo"));
            tryCompare(controller.queueState, "count", shown.length);
            for (let i = 0; i < shown.length; ++i)
                compare(controller.queueState.tracks.get(i).title, shown[i]);
            compare(controller.playback.currentIndex, 0);
            compare(controller.playback.currentTrack.title, shown[0]);
        }

        function test_a_row_plays_with_the_filtered_list_as_its_queue() {
            openLibrary();
            mouseClick(named("Velmora Vault (2)"));
            mouseClick(shown("Guardada Dos"));
            tryCompare(controller.queueState, "count", 2);
            compare(controller.playback.currentTrack.id, "vault_b");
            compare(controller.playback.currentIndex, rowTitles().indexOf("Guardada Dos"));
        }

        function test_library_rows_offer_deletion() {
            openLibrary();
            const row = shown("Mañana Azul");
            mouseClick(named("Show menu", row));
            tryVerify(() => named("Eliminar de la biblioteca", overlay()) !== null);
            mouseClick(named("Eliminar de la biblioteca", overlay()));
            tryVerify(() => named("Todo (4)") !== null);
            compare(controller.library.trackCount, 4);
        }

        function test_the_filter_text_and_chip_row_survive_a_visit_to_another_page() {
            openLibrary();
            typeFilter("mar");
            window.width = 450;
            const chips = byObjectName("chipRow");
            tryVerify(() => chips.contentWidth - chips.width > 60);
            chips.contentX = 60;
            mouseClick(named("Playlists"));
            verify(byObjectName("libraryPage") === null);
            mouseClick(named("Biblioteca"));
            compare(named("Filtrar por título, artista o álbum en tu biblioteca...").text, "mar");
            compare(controller.library.searchQuery, "mar");
            compare(byObjectName("chipRow").contentX, 60);
            compare(rowTitles(), ["Cumbia del Mar"]);
        }

        function test_the_chip_row_button_advances_and_wraps_around() {
            openLibrary();
            window.width = 450;
            const chips = byObjectName("chipRow");
            waitForRendering(chips);
            const largest = chips.contentWidth - chips.width;
            verify(largest > 150, "the chips overflow: " + largest);
            const button = named("Desplazar opciones");
            const expected = [];
            for (let offset = 0; offset < largest - 10; offset += 140)
                expected.push(Math.min(offset + 140, largest));
            expected.push(0);
            for (const target of expected) {
                mouseClick(button);
                tryVerify(() => Math.abs(chips.contentX - target) < 0.5 && !chips.moving, 2000,
                          "expected " + target + ", at " + chips.contentX);
            }
        }

        // A press, a hand's worth of small moves and a release.
        function drag(item, fromX, fromY, dx, dy) {
            mousePress(item, fromX, fromY);
            for (let step = 1; step <= 12; ++step)
                mouseMove(item, fromX + dx * step / 12, fromY + dy * step / 12, 10);
            mouseRelease(item, fromX + dx, fromY + dy);
        }

        function test_the_chip_row_and_the_list_scroll_by_mouse_drag() {
            fillLibrary();
            TestDriver.fillLibrary(60);
            window.width = 450;
            shell.selectedTab = 1;
            const chips = byObjectName("chipRow");
            drag(chips, chips.width - 20, chips.height / 2, -150, 0);
            tryVerify(() => !chips.moving);
            verify(chips.contentX > 0, "dragging left scrolls the chips");
            drag(chips, 20, chips.height / 2, 150, 0);
            tryVerify(() => !chips.moving);
            compare(chips.contentX, 0);

            const list = byObjectName("libraryList");
            drag(list, list.width / 2, list.height - 30, 0, -200);
            tryVerify(() => !list.moving);
            verify(list.contentY > 0, "dragging up scrolls the list down");
        }

        function openPlaylists() {
            mouseClick(named("Playlists Híbridas"));
            const page = byObjectName("playlistsPage");
            verify(page !== null);
            return page;
        }

        function createPlaylist(name, description) {
            mouseClick(named("Nueva"));
            const field = named("Nombre de la Playlist", overlay());
            tryVerify(() => field.visible);
            mouseClick(field);
            for (const character of name)
                keyClick(character);
            if (description) {
                mouseClick(named("Descripción (opcional)", overlay()));
                for (const character of description)
                    keyClick(character);
            }
            mouseClick(named("Crear", overlay()));
            if (name.trim().length > 0)
                tryVerify(() => named("Crear", overlay()) === null, 5000, "the dialog closes once created");
        }

        function test_a_double_click_on_crear_makes_one_playlist_and_a_failed_save_offers_it_again() {
            openPlaylists();
            TestDriver.setPlaylistStoreBroken(true);
            mouseClick(named("Nueva"));
            const field = named("Nombre de la Playlist", overlay());
            tryVerify(() => field.visible);
            mouseClick(field);
            for (const character of "Doble")
                keyClick(character);
            const create = named("Crear", overlay());
            mouseDoubleClickSequence(create);
            tryVerify(() => create.enabled, 5000, "a failed save offers Crear again");
            compare(controller.library.playlistCount, 0);

            TestDriver.setPlaylistStoreBroken(false);
            mouseDoubleClickSequence(create);
            tryVerify(() => named("Crear", overlay()) === null, 5000, "the dialog closes once created");
            wait(200);
            compare(controller.library.playlistCount, 1);
        }

        function test_playlists_empty_text() {
            openPlaylists();
            verify(textShown("Aún no has creado playlists. Pulsa \"Nueva Playlist\" para empezar."));
        }

        function test_crear_with_a_name_of_spaces_does_nothing_and_a_padded_name_is_trimmed() {
            openPlaylists();
            createPlaylist("   ");
            wait(200);
            compare(controller.library.playlistCount, 0);
            verify(named("Crear", overlay()) !== null, "the dialog stays open");
            mouseClick(named("Cancelar", overlay()));
            tryVerify(() => named("Crear", overlay()) === null);

            createPlaylist("  Noche  ", "Para dormir");
            compare(controller.library.playlistCount, 1);
            compare(controller.library.playlists.get(0).name, "Noche");
            tryVerify(() => textShown("0 canciones • Para dormir"));

            // The next opening starts empty.
            mouseClick(named("Nueva"));
            tryVerify(() => named("Nombre de la Playlist", overlay()) !== null);
            compare(named("Nombre de la Playlist", overlay()).text, "");
            compare(named("Descripción (opcional)", overlay()).text, "");
            mouseClick(named("Cancelar", overlay()));
        }

        function test_a_playlist_card_plays_its_library_tracks_and_skips_the_rest() {
            fillLibrary();
            openPlaylists();
            createPlaylist("Mezcla");
            tryCompare(controller.library, "playlistCount", 1);
            const id = controller.library.playlists.get(0).id;
            for (const track of [libraryTrack("device_2"), libraryTrack("vault_b")]) {
                let added = false;
                controller.library.addTrackToPlaylist(id, track).then(() => added = true);
                tryVerify(() => added);
            }
            const card = find(shell, item => item.visible && item.Accessible.name === "Mezcla" && item.tracks !== undefined);
            tryCompare(card.tracks, "count", 2);
            verify(textShown("2 canciones • Playlist híbrida", card));
            verify(!card.expanded, "cards start closed");
            verify(named("Mañana Azul", card) === null);
            mouseClick(card, card.width / 2, 30);
            verify(card.expanded);
            shown("Mañana Azul", card);
            shown("Guardada Dos", card);
            verify(named("Show menu", card) !== null);

            mouseClick(named("Reproducir Playlist", card));
            tryCompare(controller.queueState, "count", 2);
            compare(controller.queueState.tracks.get(0).id, "device_2");
            compare(controller.queueState.tracks.get(1).id, "vault_b");
            compare(controller.playback.currentTrack.id, "device_2");
        }

        function test_a_playlist_whose_tracks_left_the_library() {
            fillLibrary();
            openPlaylists();
            createPlaylist("Perdida");
            tryCompare(controller.library, "playlistCount", 1);
            const id = controller.library.playlists.get(0).id;
            for (const track of [libraryTrack("device_1"), libraryTrack("device_2")]) {
                let added = false;
                controller.library.addTrackToPlaylist(id, track).then(() => added = true);
                tryVerify(() => added);
            }
            TestDriver.storeLibraryTracks([]);
            const card = find(shell, item => item.visible && item.Accessible.name === "Perdida" && item.tracks !== undefined);
            tryCompare(card.tracks, "count", 0);
            verify(textShown("0 canciones • Playlist híbrida", card));
            verify(named("Reproducir Playlist", card) === null);
            mouseClick(card, card.width / 2, 30);
            verify(textShown("Playlist vacía. Usa el menú de 3 puntos en cualquier canción para añadirla.", card));

            // The add-to-playlist dialog counts every stored entry.
            const stray = TestDriver.makeTrack({ id: "device_9", source: VelmoraEnums.TrackSource.Device });
            TestDriver.storeLibraryTracks([stray]);
            mouseClick(named("Mi Biblioteca"));
            mouseClick(named("Show menu", shown("Canción desconocida")));
            tryVerify(() => named("Guardar en Playlist", overlay()) !== null);
            mouseClick(named("Guardar en Playlist", overlay()));
            tryVerify(() => textShown("2 canciones", overlay()));
        }

        function test_eliminar_playlist_deletes_at_once_and_keeps_the_tracks() {
            fillLibrary();
            openPlaylists();
            createPlaylist("Borrar");
            tryCompare(controller.library, "playlistCount", 1);
            mouseClick(named("Eliminar Playlist"));
            tryVerify(() => textShown("Aún no has creado playlists. Pulsa \"Nueva Playlist\" para empezar."));
            compare(controller.library.playlistCount, 0);
            compare(controller.library.trackCount, 5);
        }
    }
}
