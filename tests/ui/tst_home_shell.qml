import QtQuick
import QtTest
import Velmora
import VelmoraTest

// The home shell on a controller with a scripted engine: layout, navigation,
// the error strip and update banner, the window's keys and the player sheet.
Item {
    id: window
    width: 1280
    height: 720

    // Records the keys that the shell passed on.
    Item {
        id: keyWitness
        anchors.fill: parent
        property var passedOn: []
        Keys.onPressed: event => passedOn.push(event.key)
    }

    Component {
        id: appComponent
        VelmoraApp {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "HomeShell"
        when: windowShown

        property var app: null
        property var shell: null
        property var controller: null

        function init() {
            window.width = 1280;
            window.height = 720;
            app = createTemporaryObject(appComponent, keyWitness);
            verify(app !== null);
            // Nothing arranged below may be replaced by the start-up library load or update check.
            tryVerify(() => TestDriver.startUpSettled());
            shell = app.home;
            controller = app.controller;
            keyWitness.passedOn = [];
        }

        function cleanup() {
            if (shell && shell.nowPlayingSheet && shell.nowPlayingSheet.visible)
                shell.nowPlayingSheet.close();
            TestDriver.setPlaybackError("");
            TestDriver.setUpdateState({});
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

        // A control by its accessible name; a text item (it counts lines) is named
        // by its text too, so texts are left out.
        function named(accessibleName, root) {
            return find(root || shell, item => item.visible && item.Accessible.name === accessibleName
                        && item.lineCount === undefined);
        }

        function byObjectName(name) {
            return find(shell, item => item.objectName === name);
        }

        function textShown(text) {
            return find(shell, item => item.visible && item.text === text) !== null;
        }

        // Plays a device track from a file that exists; a video file gives the
        // track a picture.
        function playFile(name) {
            const track = TestDriver.makeTrack({ id: "device_" + name, title: name, source: VelmoraEnums.TrackSource.Device,
                                                 localFilePath: TestDriver.mediaFile(name) });
            const requests = controller.playback.playRequestCount;
            controller.playback.playTrack(track, [track]);
            tryCompare(controller.playback, "playRequestCount", requests + 1);
            tryVerify(() => controller.playback.currentTrack && controller.playback.currentTrack.id === track.id);
            return track;
        }

        function test_each_start_shows_page_0_with_empty_fields() {
            compare(shell.selectedTab, 0);
            compare(shell.youtubeSearchText, "");
            compare(shell.libraryFilterText, "");
            compare(shell.chipRowOffset, 0);
            verify(shell.activeFocus, "the screen takes the keyboard focus");
            verify(byObjectName("youtubePage") !== null);
        }

        function test_layout_threshold_data() {
            return [
                { tag: "860 is wide", width: 860, wide: true },
                { tag: "859 is narrow", width: 859, wide: false }
            ];
        }

        function test_layout_threshold(data) {
            window.width = data.width;
            compare(shell.isWide, data.wide);
            compare(byObjectName("sidebar").visible, data.wide);
            compare(byObjectName("bottomBar") !== null, !data.wide, "the bottom bar exists only in the narrow layout");
            if (!data.wide)
                compare(byObjectName("bottomBar").height, 64);
            else
                compare(byObjectName("sidebar").width, 265);
        }

        function test_sidebar_entries_choose_pages_data() {
            return [
                { tag: "library", entry: "Mi Biblioteca", tab: 1, page: "libraryPage" },
                { tag: "storage", entry: "Vault & Dispositivo", tab: 2, page: "storagePage" },
                { tag: "playlists", entry: "Playlists Híbridas", tab: 3, page: "playlistsPage" },
                { tag: "console", entry: "Consola Ecualizador", tab: 4, page: "consolePage" },
                { tag: "youtube", entry: "Buscador YouTube HQ", tab: 0, page: "youtubePage" }
            ];
        }

        function test_sidebar_entries_choose_pages(data) {
            if (data.tab === 0)
                shell.selectedTab = 3;
            mouseClick(named(data.entry));
            compare(shell.selectedTab, data.tab);
            verify(named(data.entry).Accessible.checked);
            verify(byObjectName(data.page) !== null);
            compare(controller.video.mode, VelmoraEnums.VideoDisplayMode.Preview, "only the video entry changes the mode");
        }

        function test_bottom_bar_destinations_data() {
            return [
                { tag: "Buscar", tab: 0 },
                { tag: "Biblioteca", tab: 1 },
                { tag: "Bóveda", tab: 2 },
                { tag: "Playlists", tab: 3 },
                { tag: "Consola", tab: 4 }
            ];
        }

        function test_bottom_bar_destinations(data) {
            window.width = 600;
            shell.selectedTab = data.tab === 1 ? 2 : 1;
            // The explore page has a "Buscar" button of its own.
            const bottomBar = byObjectName("bottomBar");
            mouseClick(named(data.tag, bottomBar));
            compare(shell.selectedTab, data.tab);
            verify(named(data.tag, bottomBar).Accessible.checked);
        }

        function test_an_index_beyond_the_pages_shows_the_library() {
            shell.selectedTab = 9;
            verify(byObjectName("libraryPage") !== null);
        }

        function test_count_badges_hide_at_zero_and_auto_ia_replaces_the_console_badge() {
            const libraryEntry = named("Mi Biblioteca");
            const badge = entry => find(entry, item => item.objectName === "navBadge");
            verify(!badge(libraryEntry).visible, "a count of 0 shows no badge");
            TestDriver.fillLibrary(3);
            verify(badge(libraryEntry).visible);
            compare(badge(libraryEntry).text, "3");
            verify(!badge(named("Playlists Híbridas")).visible);

            // A sound change is shown once the engine and the store have it.
            const consoleEntry = named("Consola Ecualizador");
            const wasOn = controller.sound.autoConsole;
            if (!wasOn)
                controller.sound.toggleAutoConsole();
            tryVerify(() => badge(consoleEntry).visible);
            compare(badge(consoleEntry).text, "AUTO IA");
            controller.sound.toggleAutoConsole();
            tryVerify(() => !badge(consoleEntry).visible);
            if (wasOn)
                controller.sound.toggleAutoConsole();
        }

        function test_logo_falls_back_to_the_graphic_eq_icon() {
            const logo = byObjectName("logoImage");
            const fallback = byObjectName("logoFallback");
            tryCompare(logo, "status", Image.Ready);
            verify(logo.visible && !fallback.visible);
            ignoreWarning(/Cannot open: qrc:.*missing\.png/);
            logo.source = "qrc:/qt/qml/Velmora/assets/images/missing.png";
            tryCompare(logo, "status", Image.Error);
            verify(!logo.visible && fallback.visible);
            compare(fallback.text, "graphic_eq");
            compare(fallback.color.toString(), "#00e5ff");
        }

        function test_storage_summary() {
            compare(byObjectName("vaultSummary").text, controller.storage.vaultTrackCount + " pistas (" + controller.storage.formattedVaultSize + ")");
            compare(byObjectName("deviceSummary").text, controller.storage.deviceTrackCount + " pistas");
            verify(textShown("Almacenamiento Híbrido"));
        }

        function test_video_entry_follows_the_current_tracks_picture() {
            verify(named("Reproductor Video") === null, "nothing is current");
            playFile("clip.mp4");
            verify(named("Reproductor Video") !== null);
            mouseClick(named("Reproductor Video"));
            compare(shell.selectedTab, 5);

            playFile("song.mp3");
            tryVerify(() => !controller.video.hasVideo);
            verify(named("Reproductor Video") === null);
            // The page stays on the video stage until another entry is chosen.
            compare(shell.selectedTab, 5);
            verify(byObjectName("videoStage") !== null);
            mouseClick(named("Mi Biblioteca"));
            compare(shell.selectedTab, 1);
            verify(byObjectName("videoStage").isSplitView, "then the stage moves beside the library");
        }

        function test_choosing_the_video_entry_in_preview_expands_it_as_a_full_page() {
            playFile("clip.mp4");
            controller.video.setMode(VelmoraEnums.VideoDisplayMode.Preview);
            verify(byObjectName("floatingPreviewLayer").item !== null, "preview shows the floating box");
            mouseClick(named("Reproductor Video"));
            compare(controller.video.mode, VelmoraEnums.VideoDisplayMode.Expanded);
            compare(shell.selectedTab, 5);
            verify(byObjectName("splitPage") === null);
            const stage = byObjectName("videoStage");
            verify(stage !== null);
            compare(stage.isSplitView, false);
            verify(byObjectName("floatingPreviewLayer").item === null);
        }

        function test_split_page_then_maximize_then_back_lands_on_the_library() {
            shell.selectedTab = 3;
            playFile("clip.mp4");
            compare(controller.video.mode, VelmoraEnums.VideoDisplayMode.Expanded);
            const split = byObjectName("splitPage");
            verify(split !== null, "a play request in the wide layout shows the stage beside the page");
            const stage = byObjectName("videoStage");
            const divider = byObjectName("splitDivider");
            compare(stage.isSplitView, true);
            compare(divider.width, 1);
            compare(stage.width, Math.round((split.width - 1) * 6 / 11));
            verify(find(split, item => item.objectName === "playlistsPage") !== null, "the page for the tab sits beside the stage");

            mouseClick(named("Maximizar video (Ocultar lista)"));
            compare(shell.selectedTab, 5);
            verify(byObjectName("splitPage") === null);
            mouseClick(named("Volver a la vista anterior"));
            compare(shell.selectedTab, 1);
            verify(byObjectName("splitPage") !== null);
            verify(byObjectName("libraryPage") !== null);

            // The split stage's back action returns the picture to the floating box.
            byObjectName("videoStage").back();
            compare(controller.video.mode, VelmoraEnums.VideoDisplayMode.Preview);
            verify(byObjectName("splitPage") === null);
        }

        function test_full_stage_library_button_shows_the_library() {
            playFile("clip.mp4");
            shell.selectedTab = 5;
            mouseClick(named("Biblioteca al lado"));
            compare(shell.selectedTab, 1);
        }

        function test_narrow_expanded_shows_the_page_alone_and_the_bottom_bar_highlights_buscar_on_the_video_page() {
            window.width = 700;
            playFile("clip.mp4");
            tryVerify(() => shell.nowPlayingSheet && shell.nowPlayingSheet.opened);
            shell.nowPlayingSheet.close();
            tryVerify(() => !shell.isPlayerSheetOpen);
            compare(controller.video.mode, VelmoraEnums.VideoDisplayMode.Expanded);
            verify(byObjectName("splitPage") === null);
            shell.selectedTab = 5;
            verify(byObjectName("videoStage") !== null);
            verify(named("Buscar").Accessible.checked);
        }

        function test_error_strip_shows_the_error_until_it_is_cleared() {
            compare(byObjectName("errorStrip"), null);
            TestDriver.setPlaybackError("No se pudo reproducir: archivo no encontrado");
            const strip = byObjectName("errorStrip");
            verify(strip.visible);
            compare(strip.Accessible.name, "No se pudo reproducir: archivo no encontrado");
            compare(strip.color.toString(), "#33ff3d71");
            TestDriver.setPlaybackError("");
            compare(byObjectName("errorStrip"), null);
        }

        function test_update_banner_states_data() {
            return [
                { tag: "updating without message", state: { isUpdating: true, progress: 0 },
                  text: "Descargando actualización...", colors: ["#0d9488", "#059669"], icon: "download",
                  progress: "indeterminate" },
                { tag: "updating with progress", state: { isUpdating: true, progress: 0.4, statusMessage: "Descargando: 40%",
                  version: "1.3.0" },
                  text: "Descargando: 40%", colors: ["#0d9488", "#059669"], icon: "download", progress: 0.4 },
                { tag: "update available", state: { version: "1.3.0", releaseNotes: "Mejoras de sonido\nY más",
                  statusMessage: "no se muestra" },
                  text: "¡Nueva versión disponible! (v1.3.0)", colors: ["#0284c7", "#2563eb"], icon: "auto_awesome",
                  button: true },
                { tag: "message", state: { statusMessage: "Ya tienes la última versión" },
                  text: "Ya tienes la última versión", colors: ["#1e293b", "#334155"], icon: "info_outline" }
            ];
        }

        function test_update_banner_states(data) {
            compare(byObjectName("updateBanner"), null);
            TestDriver.setUpdateState(data.state);
            const banner = byObjectName("updateBanner");
            verify(banner.visible);
            compare(find(banner, item => item.objectName === "bannerText").text, data.text);
            compare(banner.gradient.stops[0].color.toString(), data.colors[0]);
            compare(banner.gradient.stops[1].color.toString(), data.colors[1]);
            verify(find(banner, item => item.visible && item.text === data.icon) !== null);
            const progress = find(banner, item => item.objectName === "bannerProgress");
            compare(progress.visible, data.progress !== undefined);
            if (data.progress === "indeterminate")
                verify(progress.indeterminate);
            else if (data.progress !== undefined)
                verify(!progress.indeterminate && Math.abs(progress.value - data.progress) < 1e-9);
            compare(named("Actualizar Ahora") !== null, data.button === true);
            const notes = find(banner, item => item.objectName === "bannerNotes");
            compare(notes.visible, data.button === true);
            if (data.button) {
                compare(notes.maximumLineCount, 1);
                compare(notes.elide, Text.ElideRight);
            }
            verify(named("Cerrar") !== null, "every state ends with a close button");
        }

        function test_closing_the_banner_during_an_update_keeps_it() {
            TestDriver.setUpdateState({ isUpdating: true, progress: 0.2, statusMessage: "Descargando: 20%", version: "1.3.0" });
            mouseClick(named("Cerrar"));
            compare(controller.update.updateInfo, undefined);
            const banner = byObjectName("updateBanner");
            verify(banner.visible);
            compare(find(banner, item => item.objectName === "bannerText").text, "Descargando actualización...");

            TestDriver.setUpdateState({ statusMessage: "Ya tienes la última versión" });
            mouseClick(named("Cerrar"));
            compare(byObjectName("updateBanner"), null, "without an update running, closing removes it");
        }

        function test_f11_toggles_full_screen_only_with_video() {
            keyClick(Qt.Key_F11);
            compare(controller.video.mode, VelmoraEnums.VideoDisplayMode.Preview);
            compare(keyWitness.passedOn, [Qt.Key_F11], "without video the key goes on");

            playFile("clip.mp4");
            keyWitness.passedOn = [];
            shell.forceActiveFocus();
            keyClick(Qt.Key_F11);
            compare(controller.video.mode, VelmoraEnums.VideoDisplayMode.Fullscreen);
            verify(byObjectName("fullscreenLayer").item !== null);
            keyClick(Qt.Key_F11);
            compare(controller.video.mode, VelmoraEnums.VideoDisplayMode.Expanded);
            compare(keyWitness.passedOn, [], "acted on, the key is consumed");
        }

        function test_media_volume_keys() {
            const before = controller.playback.volume;
            keyClick(Qt.Key_VolumeDown);
            tryVerify(() => controller.playback.volume < before);
            keyClick(Qt.Key_VolumeUp);
            tryVerify(() => Math.abs(controller.playback.volume - before) < 1e-9);
            keyClick(Qt.Key_VolumeMute);
            tryVerify(() => controller.playback.isMuted);
            keyClick(Qt.Key_VolumeMute);
            tryVerify(() => !controller.playback.isMuted);
            keyClick(Qt.Key_A);
            compare(keyWitness.passedOn, [Qt.Key_A], "the media keys are consumed, others go on");
        }

        function test_shrinking_after_play_requests_opens_the_player_sheet_once() {
            playFile("one.mp3");
            playFile("two.mp3");
            verify(!shell.isPlayerSheetOpen, "the wide layout opens nothing");
            compare(shell.lastSeenPlayRequest, 0);

            window.width = 859;
            verify(shell.isPlayerSheetOpen);
            compare(shell.lastSeenPlayRequest, controller.playback.playRequestCount);
            tryVerify(() => shell.nowPlayingSheet && shell.nowPlayingSheet.opened);

            // A request while the sheet is open opens nothing more.
            playFile("three.mp3");
            compare(shell.lastSeenPlayRequest, controller.playback.playRequestCount);
            verify(shell.nowPlayingSheet.opened);

            shell.nowPlayingSheet.close();
            tryVerify(() => !shell.isPlayerSheetOpen);
            window.width = 1000;
            window.width = 800;
            wait(50);
            verify(!shell.nowPlayingSheet || !shell.nowPlayingSheet.visible, "a request is acted on once");

            playFile("four.mp3");
            verify(shell.isPlayerSheetOpen);
            tryVerify(() => shell.nowPlayingSheet && shell.nowPlayingSheet.opened);
        }

        function test_a_play_request_without_a_current_track_stays_pending() {
            window.width = 700;
            playFile("one.mp3");
            tryVerify(() => shell.nowPlayingSheet && shell.nowPlayingSheet.opened);
            shell.nowPlayingSheet.close();
            tryVerify(() => !shell.isPlayerSheetOpen);
            const seen = shell.lastSeenPlayRequest;

            window.width = 1000;
            playFile("two.mp3");
            TestDriver.setQueue([], -1);
            window.width = 700;
            verify(!shell.isPlayerSheetOpen);
            compare(shell.lastSeenPlayRequest, seen);

            const track = TestDriver.makeTrack({ id: "device_x", source: VelmoraEnums.TrackSource.Device });
            TestDriver.setQueue([track], 0);
            verify(shell.isPlayerSheetOpen, "the pending request opens the sheet once a track is current");
            compare(shell.lastSeenPlayRequest, controller.playback.playRequestCount);
        }
    }
}
