import QtQuick
import QtQuick.Controls
import QtTest
import Velmora
import VelmoraTest

// Track rows and artwork on a controller with a scripted engine: what a row
// derives from its track and the controller, its layouts, and its actions.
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
    Component {
        id: tileComponent
        TrackTile {
            width: 800
            Component.onCompleted: TrackRowActions.follow(this)
        }
    }
    // Rows over a list model, as the pages build them.
    Component {
        id: listComponent
        Column {
            property alias model: rows.model
            width: 800
            Repeater {
                id: rows
                delegate: TrackTile {
                    required property var record
                    width: 800
                    track: record
                    queueContext: rows.model
                    Component.onCompleted: TrackRowActions.follow(this)
                }
            }
        }
    }
    Component {
        id: artworkComponent
        TrackArtwork {
            size: 54
            radius: 12
        }
    }

    TestCase {
        name: "TrackTile"
        when: windowShown

        property var app: null
        property var controller: null

        function init() {
            app = createTemporaryObject(appComponent, window);
            // Nothing arranged below may be replaced by the start-up library load.
            tryVerify(() => TestDriver.startUpSettled());
            controller = app.controller;
        }

        function cleanup() {
            app.home.snackBars.hideAll();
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
        function named(root, accessibleName) {
            return find(root, item => item.visible && item.Accessible.name === accessibleName && item.lineCount === undefined);
        }

        function part(tile, name) {
            return find(tile, item => item.objectName === name);
        }

        function track(fields) {
            return TestDriver.makeTrack(fields);
        }

        // A row on its own: what the lists give it as roles is given here once.
        function makeTile(trackFields, properties) {
            const shown = track(trackFields);
            const settings = Object.assign({ track: shown, queueContext: [shown],
                                             savedInVault: shown.source === VelmoraEnums.TrackSource.Vault,
                                             download: null }, properties || {});
            return createTemporaryObject(tileComponent, app, settings);
        }

        // A row as the pages build it, over a list whose roles say whether the
        // vault holds the track and how its download goes; `others` go into the
        // library before it.
        function makeListedTile(trackFields, others) {
            const shown = track(trackFields);
            TestDriver.setLibraryTracks((others || []).concat([shown]));
            const rows = createTemporaryObject(listComponent, app, { model: controller.library.tracks });
            return find(rows, item => item.track !== undefined && item.track.id === shown.id);
        }

        function youtubeResult(videoId) {
            return { id: "yt_" + videoId, title: "Resultado " + videoId, source: VelmoraEnums.TrackSource.YouTubeStream,
                     youtubeVideoId: videoId };
        }

        function test_source_and_vault_state_data() {
            return [
                { tag: "YouTube result", fields: youtubeResult("abc"),
                  label: "YouTube Stream", compact: "YouTube", color: "#ff3d71", icon: "cloud_queue", vault: "available" },
                { tag: "YouTube result saved earlier", fields: youtubeResult("abc"), vaultCopyOf: "abc",
                  label: "Velmora Vault", compact: "Vault", color: "#10b981", icon: "shield", vault: "saved" },
                { tag: "download running", fields: youtubeResult("abc"), task: { progress: 0.3, status: VelmoraEnums.DownloadStatus.Downloading },
                  label: "YouTube Stream", compact: "YouTube", color: "#ff3d71", icon: "cloud_queue", vault: "downloading" },
                { tag: "download completed", fields: youtubeResult("abc"), task: { progress: 1, status: VelmoraEnums.DownloadStatus.Completed },
                  label: "Velmora Vault", compact: "Vault", color: "#10b981", icon: "shield", vault: "saved" },
                { tag: "download failed", fields: youtubeResult("abc"), task: { progress: 0.5, status: VelmoraEnums.DownloadStatus.Failed },
                  label: "YouTube Stream", compact: "YouTube", color: "#ff3d71", icon: "cloud_queue", vault: "available" },
                { tag: "search result id only", fields: { id: "yt_xyz", source: VelmoraEnums.TrackSource.YouTubeStream },
                  label: "YouTube Stream", compact: "YouTube", color: "#ff3d71", icon: "cloud_queue", vault: "available" },
                { tag: "device file", fields: { id: "device_1", source: VelmoraEnums.TrackSource.Device },
                  label: "En Dispositivo", compact: "Dispositivo", color: "#f59e0b", icon: "folder_special", vault: "none" },
                { tag: "vault copy of a file", fields: { id: "vault_local_1", source: VelmoraEnums.TrackSource.Vault },
                  label: "Velmora Vault", compact: "Vault", color: "#10b981", icon: "shield", vault: "saved" }
            ];
        }

        function test_source_and_vault_state(data) {
            if (data.task)
                TestDriver.setDownloadTask(data.fields.youtubeVideoId || "xyz", data.task.progress, data.task.status);
            const vaultCopy = data.vaultCopyOf ? [track({ id: "vault_" + data.vaultCopyOf, source: VelmoraEnums.TrackSource.Vault,
                                                          youtubeVideoId: data.vaultCopyOf })] : [];
            const tile = makeListedTile(data.fields, vaultCopy);
            compare(tile.sourceLabel, data.label);
            compare(tile.sourceColor.toString(), data.color);
            const badge = part(tile, "sourceBadge");
            verify(find(badge, item => item.text === data.icon) !== null);
            verify(find(badge, item => item.text === data.label) !== null);
            compare(named(tile, "Guardado en Velmora Vault (Offline HQ)") !== null, data.vault === "saved");
            compare(part(tile, "vaultProgress").visible, data.vault === "downloading");
            compare(named(tile, "Descargar audio HQ en Velmora Vault") !== null, data.vault === "available");
            // The artwork keeps the tint of where the track itself lives.
            const artwork = find(tile, item => item.pictureSource !== undefined);
            compare(artwork.children[0].fallbackTint.toString(), SourceStyles.color(data.fields.source).toString());

            tile.width = 440;
            compare(tile.sourceLabel, data.compact);
        }

        function test_narrow_rows_drop_the_queue_chip_and_the_vault_button_data() {
            return [
                { tag: "379", width: 379, shown: false },
                { tag: "380", width: 380, shown: true }
            ];
        }

        function test_narrow_rows_drop_the_queue_chip_and_the_vault_button(data) {
            const tile = makeTile(youtubeResult("abc"), { width: data.width });
            compare(named(tile, "Cola") !== null, data.shown);
            compare(named(tile, "Descargar audio HQ en Velmora Vault") !== null, data.shown);
            verify(named(tile, "Añadir a favoritos") !== null);
            verify(named(tile, "Show menu") !== null);
        }

        function test_compact_and_normal_texts_data() {
            return [
                { tag: "normal with duration", width: 800, duration: 215, artist: "Artista", durationText: "03:35", badges: true },
                { tag: "compact with duration", width: 459, duration: 215, artist: "Artista • 03:35", durationText: "", badges: false },
                { tag: "normal without duration", width: 800, duration: 0, artist: "Artista", durationText: "", badges: true },
                { tag: "compact without duration", width: 459, duration: 0, artist: "Artista", durationText: "", badges: false }
            ];
        }

        function test_compact_and_normal_texts(data) {
            const tile = makeTile({ id: "device_1", source: VelmoraEnums.TrackSource.Device, artist: "Artista", durationSeconds: data.duration,
                                    fileSizeBytes: 5 * 1048576 }, { width: data.width });
            compare(tile.isCompact, data.width < 460);
            compare(part(tile, "trackArtist").text, data.artist);
            const duration = part(tile, "durationText");
            compare(duration.visible, data.durationText.length > 0);
            if (duration.visible)
                compare(duration.text, data.durationText);
            compare(part(tile, "qualityBadge").visible, data.badges);
            compare(part(tile, "sizeText").visible, data.badges);
            if (data.badges) {
                compare(part(tile, "qualityBadge").text, "M4A • 160kbps");
                compare(part(tile, "sizeText").text, "5.0 MB");
            }
            const artwork = find(tile, item => item.pictureSource !== undefined);
            compare(artwork.size, data.width < 460 ? 46 : 54);
            compare(artwork.radius, data.width < 460 ? 10 : 12);
        }

        function test_a_narrow_window_makes_rows_compact() {
            const tile = makeTile({ id: "device_1", source: VelmoraEnums.TrackSource.Device }, { width: 600 });
            verify(!tile.isCompact);
            const shownIn = tile.Window.window;
            const before = shownIn.width;
            shownIn.width = 699;
            tryVerify(() => tile.isCompact);
            shownIn.width = before;
            tryVerify(() => !tile.isCompact);
        }

        function test_progress_ring_rounds_to_whole_percent_data() {
            return [
                { tag: "0.004", progress: 0.004, text: "0" },
                { tag: "0.005", progress: 0.005, text: "1" },
                { tag: "0.5", progress: 0.5, text: "50" },
                { tag: "0.996", progress: 0.996, text: "100" }
            ];
        }

        function test_progress_ring_rounds_to_whole_percent(data) {
            TestDriver.setDownloadTask("abc", data.progress, VelmoraEnums.DownloadStatus.Downloading);
            const tile = makeListedTile(youtubeResult("abc"));
            const ring = part(tile, "vaultProgress");
            verify(ring.visible);
            compare(find(ring, item => item.text !== undefined).text, data.text);
        }

        function test_the_ring_follows_the_task() {
            TestDriver.setDownloadTask("abc", 0.1, VelmoraEnums.DownloadStatus.Downloading);
            const tile = makeListedTile(youtubeResult("abc"));
            TestDriver.setDownloadTask("abc", 0.42, VelmoraEnums.DownloadStatus.Downloading);
            compare(part(tile, "vaultProgress").percent, 42);
            TestDriver.setDownloadTask("abc", 1, VelmoraEnums.DownloadStatus.Completed);
            verify(named(tile, "Guardado en Velmora Vault (Offline HQ)") !== null);
            compare(tile.sourceLabel, "Velmora Vault");
        }

        function test_the_current_row_is_highlighted() {
            const file = TestDriver.mediaFile("cancion.mp3");
            const playing = track({ id: "device_a", title: "Actual", source: VelmoraEnums.TrackSource.Device, localFilePath: file });
            const tile = createTemporaryObject(tileComponent, app, { track: playing, queueContext: [playing],
                                                                     savedInVault: false, download: null });
            const other = makeTile({ id: "device_b", source: VelmoraEnums.TrackSource.Device }, { y: 200 });
            verify(!tile.isCurrent);
            verify(!part(tile, "currentOverlay").visible);

            mouseClick(tile, 150, tile.height / 2);
            tryVerify(() => tile.isCurrent);
            compare(controller.queueState.count, 1);
            verify(part(tile, "currentOverlay").visible);
            compare(part(tile, "trackTitle").color.toString(), "#00e5ff");
            compare(tile.border.color.toString(), "#8c00e5ff");
            compare(tile.color.toString(), "#297c4dff");
            verify(!other.isCurrent);
            compare(other.color.toString(), VelmoraTheme.darkTheme.card.color.toString());
            const overlayIcon = find(part(tile, "currentOverlay"), item => item.text !== undefined);
            compare(overlayIcon.text, controller.playback.isPlaying ? "equalizer" : "pause");
        }

        function test_a_row_of_the_same_video_is_current() {
            const current = track({ id: "vault_abc", source: VelmoraEnums.TrackSource.Vault, youtubeVideoId: "abc" });
            TestDriver.setQueue([current], 0);
            const result = makeTile(youtubeResult("abc"));
            verify(result.isCurrent, "same video id as the current track");
            const device = makeTile({ id: "device_9", source: VelmoraEnums.TrackSource.Device });
            verify(!device.isCurrent, "an empty video id matches nothing");
        }

        function test_queueing_twice_appends_twice_and_the_snack_bar_reads_the_new_length() {
            const tile = makeTile({ id: "device_1", title: "Canción", source: VelmoraEnums.TrackSource.Device });
            const snackBars = app.home.snackBars;
            mouseClick(named(tile, "Cola"));
            compare(controller.queueState.count, 1);
            compare(snackBars.text, "Añadida a la cola: Canción");
            compare(snackBars.actionLabel, "Ver Cola (1)");
            mouseClick(named(tile, "Cola"));
            compare(controller.queueState.count, 2);
            compare(snackBars.actionLabel, "Ver Cola (2)");
            compare(controller.queueState.tracks.get(1).id, "device_1");
            verify(!controller.playback.isPlaying, "queueing does not start playback");

            wait(snackBars.plainDuration + 500);
            verify(snackBars.showing, "a snack bar with an action stays");
            mouseClick(named(snackBars, "Ver Cola (2)"));
            tryVerify(() => app.home.queueSheet && app.home.queueSheet.opened);
            app.home.queueSheet.close();
        }

        function test_favourite_button() {
            TestDriver.setLibraryTracks([track({ id: "device_1", source: VelmoraEnums.TrackSource.Device })]);
            const rows = createTemporaryObject(listComponent, app, { model: controller.library.tracks });
            const tile = rows.children[0];
            const heart = named(tile, "Añadir a favoritos");
            compare(heart.iconName, "favorite_border");
            compare(heart.iconColor.toString(), "#94a3b8");
            mouseClick(heart);
            tryVerify(() => named(tile, "Quitar de favoritos") !== null);
            compare(named(tile, "Quitar de favoritos").iconName, "favorite");
            compare(named(tile, "Quitar de favoritos").iconColor.toString(), "#ff3d71");
        }

        function openMenu(tile) {
            mouseClick(named(tile, "Show menu"));
            const overlay = tile.Overlay.overlay;
            tryVerify(() => named(overlay, "Guardar en Playlist") !== null);
            return overlay;
        }

        function test_row_menu_offers_deletion_only_where_asked_data() {
            return [
                { tag: "library", showDeleteOption: true },
                { tag: "playlist", showDeleteOption: false }
            ];
        }

        function test_row_menu_offers_deletion_only_where_asked(data) {
            TestDriver.setLibraryTracks([track({ id: "device_1", source: VelmoraEnums.TrackSource.Device })]);
            const tile = makeTile({ id: "device_1", source: VelmoraEnums.TrackSource.Device }, { showDeleteOption: data.showDeleteOption });
            const overlay = openMenu(tile);
            verify(named(overlay, "Añadir a la cola") !== null);
            compare(named(overlay, "Eliminar de la biblioteca") !== null, data.showDeleteOption);
            if (data.showDeleteOption) {
                mouseClick(named(overlay, "Eliminar de la biblioteca"));
                tryCompare(controller.library, "trackCount", 0);
            } else {
                mouseClick(named(overlay, "Añadir a la cola"));
                compare(controller.queueState.count, 1);
            }
        }

        function test_add_to_playlist_dialog() {
            const tile = makeTile({ id: "device_1", title: "Canción", source: VelmoraEnums.TrackSource.Device });
            let overlay = openMenu(tile);
            mouseClick(named(overlay, "Guardar en Playlist"));
            tryVerify(() => find(overlay, item => item.visible && item.text === "Aún no tienes playlists creadas. Crea una en la pestaña Playlists.") !== null);
            mouseClick(named(overlay, "Cerrar"));
            tryVerify(() => named(overlay, "Cerrar") === null);

            controller.library.createPlaylist("Noche", "");
            tryCompare(controller.library, "playlistCount", 1);
            overlay = openMenu(tile);
            mouseClick(named(overlay, "Guardar en Playlist"));
            tryVerify(() => named(overlay, "Noche") !== null);
            verify(find(overlay, item => item.visible && item.text === "0 canciones") !== null);
            mouseClick(named(overlay, "Noche"));
            tryVerify(() => named(overlay, "Noche") === null, 5000, "the dialog closes once the track is in");
            compare(controller.library.tracksForPlaylist(controller.library.playlists.get(0).id).length, 1);
        }

        function test_download_announces_itself_and_a_failed_one_says_nothing_more() {
            const tile = makeListedTile(youtubeResult("nored"));
            mouseClick(named(tile, "Descargar audio HQ en Velmora Vault"));
            compare(app.home.snackBars.text, "Descargando \"Resultado nored\" en alta calidad a Velmora Vault...");
            // Without a network the download fails: the button is offered again, with no message of its own.
            tryVerify(() => named(tile, "Descargar audio HQ en Velmora Vault") !== null
                      && controller.downloads.taskFor("nored").status === VelmoraEnums.DownloadStatus.Failed, 20000);
            verify(!app.home.snackBars.text.startsWith("Guardado en Velmora Vault"));
        }

        function test_artwork_source_order_data() {
            return [
                { tag: "cover file", cover: "portada.png", thumbnail: "https://img.test/a.jpg", source: "cover" },
                { tag: "missing cover with a thumbnail", cover: "/no/such/cover.jpg", thumbnail: "https://img.test/a.jpg", source: "" },
                { tag: "https thumbnail", thumbnail: "https://img.test/a.jpg", source: "https://img.test/a.jpg" },
                { tag: "http thumbnail", thumbnail: "http://img.test/a.jpg", source: "" },
                { tag: "other scheme", thumbnail: "ftp://img.test/a.jpg", source: "" },
                { tag: "nothing", source: "" }
            ];
        }

        function test_artwork_source_order(data) {
            const fields = { id: "device_1", source: VelmoraEnums.TrackSource.Device };
            let coverPath = "";
            if (data.cover)
                coverPath = fields.localCoverPath = data.cover.startsWith("/") ? data.cover : TestDriver.pictureFile(data.cover, 300, 200);
            if (data.thumbnail)
                fields.thumbnailUrl = data.thumbnail;
            const artwork = createTemporaryObject(artworkComponent, app, { track: track(fields) });
            compare(artwork.pictureSource, data.source === "cover" ? coverPath : data.source);
            if (data.source === "") {
                verify(artwork.showsFallback);
                verify(find(artwork, item => item.visible && item.text === "music_note") !== null);
            }
            if (data.source === "cover") {
                tryVerify(() => !artwork.showsFallback);
                verify(find(artwork, item => item.visible && item.text === "music_note") === null);
            }
        }

        function test_a_cover_that_is_not_a_picture_shows_the_fallback() {
            const artwork = createTemporaryObject(artworkComponent, app, {
                track: track({ id: "device_1", source: VelmoraEnums.TrackSource.Device, localCoverPath: TestDriver.mediaFile("roto.jpg") })
            });
            tryCompare(artwork.children[0], "status", ArtworkImage.Error);
            verify(artwork.showsFallback);
        }

        function test_fallback_icon_is_48_percent_of_the_square() {
            const artwork = createTemporaryObject(artworkComponent, app, { track: track({ id: "x" }), size: 100 });
            compare(find(artwork, item => item.text === "music_note").size, 48);
        }
    }
}
