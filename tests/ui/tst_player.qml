import QtQuick
import QtQuick.Controls
import QtTest
import Velmora
import VelmoraTest

// The mini player bar, the queue sheet, the now-playing sheet and the sleep
// timer dialog on a controller with a scripted engine.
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
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "Player"
        when: windowShown

        property var app: null
        property var shell: null
        property var controller: null
        // Made and removed by the shell as a track becomes current and stops being so.
        readonly property var bar: shell ? shell.playerBar : null

        readonly property string grey: "#94a3b8"
        readonly property string cyan: "#00e5ff"
        readonly property string red: "#ff3d71"

        function init() {
            window.width = 1280;
            window.height = 720;
            app = createTemporaryObject(appComponent, window);
            verify(app !== null);
            tryVerify(() => TestDriver.startUpSettled());
            shell = app.home;
            controller = app.controller;
            TestDriver.setQueue([], -1);
            TestDriver.setLibraryTracks([]);
            TestDriver.reportDuration(0);
            TestDriver.reportPosition(0);
            TestDriver.reportBuffering(false);
            settle();
        }

        function cleanup() {
            for (const sheet of [shell.queueSheet, shell.nowPlayingSheet].filter(built => built)) {
                if (sheet.visible)
                    sheet.close();
                tryVerify(() => !sheet.visible);
            }
            controller.playback.setSleepTimer(0);
            controller.playback.setVolume(0.85);
            tryVerify(() => controller.playback.volume === 0.85 && !controller.playback.isMuted);
        }

        function find(item, matches) {
            if (!item)
                return null;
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

        // Whether the item and all its ancestors show.
        function shows(item) {
            for (let at = item; at; at = at.parent) {
                if (!at.visible)
                    return false;
            }
            return true;
        }

        // A visible control by its accessible name (texts are left out).
        function named(root, accessibleName) {
            return find(root, item => item.Accessible.name === accessibleName && item.lineCount === undefined && shows(item));
        }

        function byObjectName(root, name) {
            return find(root, item => item.objectName === name);
        }

        function textShown(root, text) {
            return find(root, item => item.text === text && item.lineCount !== undefined && shows(item)) !== null;
        }

        function sheetContent(sheet) {
            return sheet.contentItem;
        }

        function track(fields) {
            return TestDriver.makeTrack(Object.assign({ source: VelmoraEnums.TrackSource.Device, artist: "Artista" }, fields));
        }

        function deviceTrack(id, title) {
            return track({ id: "device_" + id, title: title, localFilePath: TestDriver.mediaFile(id + ".mp3") });
        }

        // Lets layouts that a change has put out of date take their places: a
        // frame is drawn at once when one is due, and nothing is waited for long
        // when none is.
        function settle() {
            waitForRendering(shell, 250);
        }

        // The queue becomes these tracks without a play request, and the bar is
        // laid out for them.
        function showQueue(tracks, current) {
            TestDriver.setQueue(tracks, current);
            settle();
        }

        // The queue becomes these tracks; the one at `current` plays through the engine.
        function playQueue(tracks, current) {
            controller.playback.playTrack(tracks[current], tracks);
            tryVerify(() => controller.playback.currentIndex === current && controller.playback.isPlaying);
            settle();
        }

        function openNowPlaying() {
            mouseClick(named(bar, "Mostrar reproductor"), 30, bar.height / 2);
            tryVerify(() => shell.nowPlayingSheet && shell.nowPlayingSheet.opened);
            return sheetContent(shell.nowPlayingSheet);
        }

        // Scrolls the full player so that the item shows.
        function scrolledTo(item) {
            const content = byObjectName(shell.nowPlayingSheet.contentItem, "nowPlayingContent");
            const top = item.mapToItem(content.contentItem, 0, 0).y;
            content.contentY = Math.max(0, Math.min(content.contentHeight - content.height, top - 40));
            settle();
            return item;
        }

        function openQueueSheet() {
            shell.openQueueSheet();
            tryVerify(() => shell.queueSheet && shell.queueSheet.opened);
            return sheetContent(shell.queueSheet);
        }

        function queueRow(sheet, position) {
            return find(sheet, item => item.objectName === "queuePosition" && item.text === "#" + position && shows(item)).parent.parent;
        }

        function test_bar_is_absent_without_a_track_and_shows_a_queued_track_not_playing() {
            compare(bar, null);
            const below = byObjectName(shell, "selectedView").height;
            controller.queueState.addToQueue(deviceTrack("a", "Primera"));
            verify(bar.visible);
            verify(textShown(bar, "Primera"));
            settle();
            compare(byObjectName(shell, "selectedView").height, below - bar.height, "the bar takes room only while shown");
            verify(!controller.playback.isPlaying);
            verify(named(bar, "Reproducir") !== null, "a queued track is not started");
        }

        function test_the_spinner_shows_while_buffering_and_ignores_taps() {
            showQueue([deviceTrack("a", "Primera")], 0);
            TestDriver.reportBuffering(true);
            const button = named(bar, "Cargando");
            verify(button !== null);
            verify(shows(byObjectName(button, "bufferingSpinner")));
            mouseClick(button);
            wait(100);
            verify(!controller.playback.isPlaying && !controller.playback.isLoadingTrack, "the tap did nothing");

            TestDriver.reportBuffering(false);
            mouseClick(named(bar, "Reproducir"));
            tryVerify(() => controller.playback.isPlaying);
            verify(named(bar, "Pausar") !== null);
        }

        function test_length_and_time_texts_data() {
            return [
                { tag: "nothing known", stored: 0, reported: 0, position: 0, to: 1, time: "00:00", total: "00:00" },
                { tag: "stored length only", stored: 200, reported: 0, position: 61500, to: 200, time: "01:01", total: "03:20" },
                { tag: "reported length wins", stored: 200, reported: 4503900, position: 4503000, to: 4503, time: "75:03", total: "75:03" },
                { tag: "below one second", stored: 0, reported: 900, position: 999, to: 1, time: "00:00", total: "00:00" },
                { tag: "position past the end", stored: 90, reported: 0, position: 120000, to: 90, time: "02:00", total: "01:30" }
            ];
        }

        function test_length_and_time_texts(data) {
            showQueue([track({ id: "device_x", title: "X", durationSeconds: data.stored })], 0);
            TestDriver.reportDuration(data.reported);
            TestDriver.reportPosition(data.position);
            const slider = byObjectName(bar, "positionSlider");
            compare(slider.from, 0);
            compare(slider.to, data.to);
            compare(slider.value, Math.min(data.to, Math.floor(data.position / 1000)));
            compare(byObjectName(bar, "timeText").text, data.time);
            compare(byObjectName(bar, "totalText").text, data.total);
        }

        function test_narrow_bar_shows_progress_and_the_source_label() {
            window.width = 700;
            showQueue([track({ id: "device_x", title: "X", artist: "Sol", durationSeconds: 100 })], 0);
            TestDriver.reportPosition(25000);
            const line = byObjectName(bar, "progressLine");
            verify(shows(line));
            compare(line.children[0].width, line.width / 4);
            verify(textShown(bar, "Sol • En Dispositivo"));
            verify(named(bar, "Aleatorio") === null, "the narrow bar has only previous, play and next");
            verify(named(bar, "Siguiente") !== null);
        }

        function test_dragging_the_position_slider_seeks_whole_seconds() {
            playQueue([track({ id: "device_x", title: "X", durationSeconds: 100, localFilePath: TestDriver.mediaFile("x.mp3") })], 0);
            TestDriver.reportDuration(100000);
            const slider = byObjectName(bar, "positionSlider");
            const y = slider.height / 2;
            // Where the pointer puts the thumb's centre at this fraction of the range.
            const at = fraction => slider.leftPadding + slider.handle.width / 2 + fraction * (slider.availableWidth - slider.handle.width);
            mousePress(slider, at(0.1), y);
            tryCompare(controller.playback, "position", 10000);
            mouseMove(slider, at(0.403), y, -1, Qt.LeftButton);
            tryCompare(controller.playback, "position", 40000);
            // A late report of the engine does not pull the thumb from under the pointer.
            TestDriver.reportPosition(39000);
            compare(Math.round(slider.value), 40);
            mouseRelease(slider, at(0.403), y);
            TestDriver.reportPosition(41000);
            compare(slider.value, 41, "released, it follows the engine again");
        }

        function test_volume_looks_data() {
            return [
                { tag: "0.3", volume: 0.3, muted: false, text: "30%", textColor: grey, icon: "volume_down", iconColor: grey },
                { tag: "0.85", volume: 0.85, muted: false, text: "85%", textColor: grey, icon: "volume_up", iconColor: cyan },
                { tag: "0.9", volume: 0.9, muted: false, text: "90%", textColor: cyan, icon: "volume_up", iconColor: cyan },
                { tag: "muted", volume: 0.6, muted: true, text: "0%", textColor: red, icon: "volume_off", iconColor: red }
            ];
        }

        function test_volume_looks(data) {
            showQueue([deviceTrack("a", "A")], 0);
            controller.playback.setVolume(data.volume);
            tryCompare(controller.playback, "volume", data.volume);
            if (data.muted) {
                controller.playback.toggleMute();
                tryVerify(() => controller.playback.isMuted);
            }
            const tools = byObjectName(bar, "toolsArea");
            const percent = byObjectName(tools, "volumePercent");
            compare(percent.text, data.text);
            compare(percent.color.toString(), data.textColor);
            const mute = byObjectName(tools, "muteButton");
            compare(mute.iconName, data.icon);
            compare(mute.iconColor.toString(), data.iconColor);
            compare(mute.Accessible.name, data.muted ? "Silenciado (Click para activar sonido)" : "Silenciar volumen");
            const slider = byObjectName(tools, "volumeSlider");
            compare(slider.value, data.muted ? 0 : data.volume);
            compare(slider.stepSize, 0.05);
            compare(slider.width, 76);
        }

        function test_volume_buttons_step_by_five_percent() {
            showQueue([deviceTrack("a", "A")], 0);
            mouseClick(named(bar, "Subir volumen (+5%)"));
            tryCompare(controller.playback, "volume", 0.9);
            mouseClick(named(bar, "Bajar volumen (-5%)"));
            mouseClick(named(bar, "Bajar volumen (-5%)"));
            tryCompare(controller.playback, "volume", 0.8);
            mouseClick(named(bar, "Silenciar volumen"));
            tryVerify(() => controller.playback.isMuted);
            mouseClick(named(bar, "Silenciado (Click para activar sonido)"));
            tryVerify(() => !controller.playback.isMuted && controller.playback.volume === 0.8);
        }

        function test_shuffle_and_repeat_buttons() {
            showQueue([deviceTrack("a", "A")], 0);
            const shuffle = named(bar, "Aleatorio");
            const shuffleWas = controller.playback.shuffleEnabled;
            mouseClick(shuffle);
            compare(controller.playback.shuffleEnabled, !shuffleWas);
            compare(shuffle.iconColor.toString(), shuffleWas ? grey : cyan);
            if (!shuffleWas)
                mouseClick(shuffle);

            const repeat = named(bar, "Repetir");
            const steps = [
                { mode: VelmoraEnums.LoopMode.Off, icon: "repeat", color: grey },
                { mode: VelmoraEnums.LoopMode.All, icon: "repeat", color: cyan },
                { mode: VelmoraEnums.LoopMode.One, icon: "repeat_one", color: cyan }
            ];
            let at = steps.findIndex(step => step.mode === controller.playback.loopMode);
            for (let i = 0; i < 3; ++i) {
                compare(repeat.iconName, steps[at].icon);
                compare(repeat.iconColor.toString(), steps[at].color);
                mouseClick(repeat);
                at = (at + 1) % 3;
                compare(controller.playback.loopMode, steps[at].mode);
            }
        }

        function test_save_button_only_for_an_unsaved_stream_data() {
            return [
                { tag: "stream not saved", source: VelmoraEnums.TrackSource.YouTubeStream, vaultCopy: false, offered: true },
                { tag: "stream saved", source: VelmoraEnums.TrackSource.YouTubeStream, vaultCopy: true, offered: false },
                { tag: "device file", source: VelmoraEnums.TrackSource.Device, vaultCopy: false, offered: false }
            ];
        }

        function test_save_button_only_for_an_unsaved_stream(data) {
            showQueue([track({ id: "yt_AbC", title: "Clip", source: data.source, youtubeVideoId: "AbC" })], 0);
            if (data.vaultCopy)
                TestDriver.setLibraryTracks([track({ id: "vault_abc", title: "Clip", source: VelmoraEnums.TrackSource.Vault,
                                                    youtubeVideoId: "abc", localFilePath: TestDriver.mediaFile("abc.m4a") })]);
            compare(named(bar, "Guardar en Velmora Vault") !== null, data.offered);
        }

        function test_video_mode_chip_and_menu_data() {
            return [
                { tag: "hidden", mode: VelmoraEnums.VideoDisplayMode.Hidden, label: "Video Off", icon: "videocam_off", color: grey,
                  choose: "Pantalla Completa", chosen: VelmoraEnums.VideoDisplayMode.Fullscreen },
                { tag: "preview", mode: VelmoraEnums.VideoDisplayMode.Preview, label: "Previsualizar", icon: "picture_in_picture_alt", color: cyan,
                  choose: "Agrandar (Ventana Principal)", chosen: VelmoraEnums.VideoDisplayMode.Expanded },
                { tag: "expanded", mode: VelmoraEnums.VideoDisplayMode.Expanded, label: "Agrandar", icon: "smart_display", color: cyan,
                  choose: "Ocultar Ventana de Video", chosen: VelmoraEnums.VideoDisplayMode.Hidden },
                // The full-screen overlay covers the bar, so its chip is only reached without the pointer.
                { tag: "fullscreen", mode: VelmoraEnums.VideoDisplayMode.Fullscreen, label: "Pantalla", icon: "fullscreen", color: cyan,
                  choose: "Previsualizar (Mini Ventana PiP)", chosen: VelmoraEnums.VideoDisplayMode.Preview, covered: true }
            ];
        }

        function test_video_mode_chip_and_menu(data) {
            showQueue([deviceTrack("a", "Audio")], 0);
            verify(named(bar, "Modo de Video") === null, "no chip without video");
            showQueue([track({ id: "device_clip", title: "Clip", localFilePath: TestDriver.mediaFile("clip.mp4") })], 0);
            controller.video.setMode(data.mode);
            const chip = named(bar, "Modo de Video");
            verify(chip !== null);
            compare(chip.text, data.label);
            compare(chip.iconName, data.icon);
            compare(chip.tint.toString(), data.color);
            if (data.covered)
                chip.clicked();
            else
                mouseClick(chip);
            const entry = find(Overlay.overlay, item => item.Accessible.name === data.choose && item.visible);
            verify(entry !== null);
            tryVerify(() => entry.height > 0 && entry.opacity === 1);
            mouseClick(entry);
            compare(controller.video.mode, data.chosen);
        }

        function test_tools_scale_down_to_fit() {
            showQueue([track({ id: "yt_a", title: "A", source: VelmoraEnums.TrackSource.YouTubeStream, youtubeVideoId: "a" })], 0);
            const tools = byObjectName(bar, "toolsArea");
            const row = byObjectName(tools, "toolsRow");
            compare(row.scale, 1);
            window.width = 860;
            settle();
            verify(row.scale < 1);
            const right = tools.mapToItem(bar, tools.width, 0).x;
            verify(right <= bar.width, "the tools stay inside the bar");
            const left = row.mapToItem(bar, 0, 0).x;
            verify(left >= byObjectName(bar, "transportArea").mapToItem(bar, 0, 0).x, "and clear of the transport");
        }

        function test_console_and_open_buttons() {
            showQueue([deviceTrack("a", "A")], 0);
            const consoleSpy = createTemporaryObject(spyComponent, window, { target: bar, signalName: "consoleRequested" });
            const consoleButton = named(bar, "Consola Ecualizador & DSP");
            compare(consoleButton.iconColor.toString(), controller.sound.autoConsole ? cyan : grey);
            mouseClick(consoleButton);
            compare(consoleSpy.count, 1);
            const consoleDialog = byObjectName(shell, "consolePresenter").dialog;
            tryVerify(() => consoleDialog.opened, 2000, "the wide bar opens the console as a dialog");
            consoleDialog.close();
            tryVerify(() => !consoleDialog.visible);
            verify(!shell.nowPlayingSheet || !shell.nowPlayingSheet.visible);
            mouseClick(named(bar, "Abrir reproductor completo"));
            tryVerify(() => shell.nowPlayingSheet && shell.nowPlayingSheet.opened);
        }

        function test_format_duration_data() {
            return [
                { tag: "0", seconds: 0, text: "00:00" },
                { tag: "0.9", seconds: 0.9, text: "00:00" },
                { tag: "not known yet", seconds: NaN, text: "00:00" },
                { tag: "59", seconds: 59, text: "00:59" },
                { tag: "75:03", seconds: 75 * 60 + 3, text: "75:03" },
                { tag: "100 minutes", seconds: 6000, text: "100:00" }
            ];
        }

        function test_format_duration(data) {
            compare(PlayerTimeText.formatDuration(data.seconds), data.text);
        }

        // Queue sheet.

        function test_empty_queue_sheet() {
            const sheet = openQueueSheet();
            verify(textShown(sheet, "Cola de Reproducción (0)"));
            verify(textShown(sheet, "La cola está vacía"));
            verify(textShown(sheet, "Usa el botón \"Cola\" en cualquier canción para agregarla."));
            verify(named(sheet, "Vaciar cola") === null);
        }

        function test_a_queue_of_one_offers_no_clearing_and_no_removal() {
            showQueue([deviceTrack("a", "Sola")], 0);
            const sheet = openQueueSheet();
            verify(textShown(sheet, "Cola de Reproducción (1)"));
            verify(named(sheet, "Vaciar cola") === null);
            verify(named(sheet, "Quitar de la cola") === null);
            verify(shows(byObjectName(queueRow(sheet, 1), "liveBadge")));
        }

        function test_removing_the_second_of_three_keeps_the_third_current_at_2() {
            const tracks = [deviceTrack("a", "Uno"), deviceTrack("b", "Dos"), deviceTrack("c", "Tres")];
            showQueue(tracks, 2);
            const sheet = openQueueSheet();
            verify(!shows(byObjectName(queueRow(sheet, 1), "liveBadge")));
            mouseClick(named(queueRow(sheet, 2), "Quitar de la cola"));
            tryVerify(() => textShown(sheet, "Cola de Reproducción (2)"));
            compare(controller.playback.currentIndex, 1);
            const row = queueRow(sheet, 2);
            compare(row.Accessible.name, "Tres");
            verify(shows(byObjectName(row, "liveBadge")));
            compare(byObjectName(row, "queueTitle").color.toString(), cyan);
            verify(named(row, "Quitar de la cola") === null);
            verify(named(queueRow(sheet, 1), "Quitar de la cola") !== null);
            verify(shell.queueSheet.opened, "the sheet stays open");
        }

        function test_clearing_keeps_the_current_entry_and_the_sheet_open() {
            showQueue([deviceTrack("a", "Uno"), deviceTrack("b", "Dos"), deviceTrack("c", "Tres")], 1);
            const sheet = openQueueSheet();
            mouseClick(named(sheet, "Vaciar cola"));
            tryVerify(() => textShown(sheet, "Cola de Reproducción (1)"));
            compare(queueRow(sheet, 1).Accessible.name, "Dos");
            verify(named(sheet, "Vaciar cola") === null);
            verify(shell.queueSheet.opened);
        }

        function test_tapping_a_row_plays_it_and_closes_the_sheet() {
            const tracks = [deviceTrack("a", "Uno"), deviceTrack("b", "Dos")];
            playQueue(tracks, 0);
            const sheet = openQueueSheet();
            const requests = controller.playback.playRequestCount;
            mouseClick(queueRow(sheet, 2), 120, 30);
            tryCompare(controller.playback, "currentIndex", 1);
            compare(controller.playback.playRequestCount, requests + 1);
            tryVerify(() => !shell.queueSheet.visible);
        }

        function test_a_long_queue_is_three_quarters_of_the_window_and_built_lazily() {
            const tracks = [];
            for (let i = 0; i < 200; ++i)
                tracks.push(deviceTrack("t" + i, "Pista " + i));
            showQueue(tracks, 0);
            const sheet = openQueueSheet();
            compare(byObjectName(sheet.parent, "sheetPanel").height, 720 * 0.75);
            const list = byObjectName(sheet, "queueList");
            verify(list.count === 200);
            verify(list.contentItem.children.length < 40, "rows are built as they come into view");
        }

        // Now-playing sheet.

        function test_a_tap_on_the_bar_opens_the_sheet_with_the_track() {
            showQueue([track({ id: "device_a", title: "Noche", artist: "Los Andes", durationSeconds: 180 })], 0);
            const sheet = openNowPlaying();
            compare(byObjectName(sheet, "sheetTitle").text, "Noche");
            compare(byObjectName(sheet, "sheetArtist").text, "Los Andes");
            compare(byObjectName(sheet, "sheetTotalText").text, "03:00");
            const panel = byObjectName(shell.nowPlayingSheet.contentItem.parent, "sheetPanel");
            compare(panel.height, 720 * 0.88);
            verify(named(sheet, "Reproducir") !== null);
            mouseClick(named(sheet, "Minimizar reproductor"));
            tryVerify(() => !shell.nowPlayingSheet.visible);
        }

        function test_the_sheet_shows_nothing_without_a_track() {
            shell.openNowPlayingSheet();
            tryVerify(() => shell.nowPlayingSheet && shell.nowPlayingSheet.opened);
            verify(!byObjectName(shell.nowPlayingSheet.contentItem, "nowPlayingContent").visible);
        }

        function test_media_area_and_download_button_data() {
            return [
                { tag: "device audio", fields: { id: "device_a", localFilePath: "a.mp3" },
                  video: false, hd: false, download: false },
                { tag: "unsaved stream", fields: { id: "yt_q1", source: VelmoraEnums.TrackSource.YouTubeStream, youtubeVideoId: "q1" },
                  video: true, hd: false, download: true },
                { tag: "downloaded audio of a video", fields: { id: "vault_q2", source: VelmoraEnums.TrackSource.Vault, youtubeVideoId: "q2",
                  localFilePath: "q2.m4a" }, video: true, hd: true, download: false },
                { tag: "downloaded video file", fields: { id: "vault_q3", source: VelmoraEnums.TrackSource.Vault, youtubeVideoId: "q3",
                  localFilePath: "q3.mp4" }, video: true, hd: false, download: false }
            ];
        }

        function test_media_area_and_download_button(data) {
            const fields = Object.assign({ title: "T" }, data.fields);
            if (fields.localFilePath)
                fields.localFilePath = TestDriver.mediaFile(fields.localFilePath);
            showQueue([track(fields)], 0);
            const sheet = openNowPlaying();
            compare(shows(byObjectName(sheet, "videoBox")), data.video);
            compare(named(sheet, "Ver Video HD") !== null, data.hd);
            compare(named(sheet, "Descargar en Velmora Vault (Alta Calidad)") !== null, data.download);
            if (!data.video)
                return;
            verify(!textShown(sheet, "Cargando stream de video HD..."));
            TestDriver.reportBuffering(true);
            verify(textShown(sheet, "Cargando stream de video HD..."));
        }

        function test_favourite_button() {
            const song = track({ id: "device_fav", title: "Fav", localFilePath: TestDriver.mediaFile("fav.mp3") });
            TestDriver.setLibraryTracks([song]);
            showQueue([song], 0);
            const sheet = openNowPlaying();
            const button = named(sheet, "Añadir a favoritos");
            compare(button.iconName, "favorite_border");
            mouseClick(button);
            tryVerify(() => named(sheet, "Quitar de favoritos") !== null);
            compare(named(sheet, "Quitar de favoritos").iconColor.toString(), red);
            mouseClick(named(sheet, "Quitar de favoritos"));
            tryVerify(() => named(sheet, "Añadir a favoritos") !== null);
        }

        function test_sheet_volume_row() {
            showQueue([deviceTrack("a", "A")], 0);
            const sheet = openNowPlaying();
            const percent = byObjectName(sheet, "volumePercent");
            compare(percent.text, "85%");
            compare(percent.color.toString(), cyan, "cyan at any level while sounding");
            mouseClick(named(sheet, "Subir volumen (+5% por toque)"));
            tryCompare(percent, "text", "90%");
            mouseClick(named(sheet, "Bajar volumen (-5% por toque)"));
            tryCompare(percent, "text", "85%");
            mouseClick(named(sheet, "Silenciar"));
            tryCompare(percent, "text", "0%");
            compare(percent.color.toString(), red);
            const mute = named(sheet, "Activar sonido");
            compare(mute.iconName, "volume_off");
            compare(mute.iconColor.toString(), red);
            mouseClick(mute);
            tryCompare(percent, "text", "85%");
        }

        function test_the_sheets_play_button_never_spins() {
            playQueue([deviceTrack("a", "A")], 0);
            const sheet = openNowPlaying();
            TestDriver.reportBuffering(true);
            const button = named(sheet, "Pausar");
            verify(button !== null);
            compare(button.width, 68);
            mouseClick(button);
            tryVerify(() => !controller.playback.isPlaying);
        }

        function test_sleep_timer_dialog_and_chip() {
            showQueue([deviceTrack("a", "A")], 0);
            const sheet = openNowPlaying();
            const chip = byObjectName(sheet, "sleepChip");
            compare(chip.text, "Sleep Timer");
            compare(chip.iconColor.toString(), grey);

            mouseClick(scrolledTo(chip));
            let entry = null;
            tryVerify(() => (entry = named(Overlay.overlay, "15 minutos")) !== null);
            verify(textShown(Overlay.overlay, "Temporizador de Apagado (Sleep Timer)"));
            verify(named(Overlay.overlay, "Desactivar temporizador") === null, "no timer runs");
            mouseClick(entry);
            tryVerify(() => named(Overlay.overlay, "15 minutos") === null);
            compare(chip.text, "Sleep 15:00");
            compare(chip.iconColor.toString(), "#10b981");
            TestDriver.passSleepTimerSeconds(61);
            compare(chip.text, "Sleep 13:59");

            // A new choice replaces the running timer.
            mouseClick(scrolledTo(chip));
            tryVerify(() => (entry = named(Overlay.overlay, "30 minutos")) !== null);
            verify(named(Overlay.overlay, "Desactivar temporizador") !== null);
            mouseClick(entry);
            tryVerify(() => named(Overlay.overlay, "30 minutos") === null);
            compare(chip.text, "Sleep 30:00");

            // The entries are those of the moment it opened.
            mouseClick(scrolledTo(chip));
            tryVerify(() => (entry = named(Overlay.overlay, "Desactivar temporizador")) !== null);
            controller.playback.setSleepTimer(0);
            compare(chip.text, "Sleep Timer");
            verify(named(Overlay.overlay, "Desactivar temporizador") !== null);
            controller.playback.setSleepTimer(60);
            mouseClick(entry);
            tryVerify(() => named(Overlay.overlay, "Desactivar temporizador") === null);
            compare(chip.text, "Sleep Timer");
            compare(controller.playback.sleepTimerRemainingSeconds, undefined);
        }

        function test_video_chip_closes_the_sheet_and_steps_the_mode() {
            showQueue([deviceTrack("a", "A")], 0);
            let sheet = openNowPlaying();
            verify(!shows(byObjectName(sheet, "videoChip")), "no video chip without video");
            shell.nowPlayingSheet.close();
            tryVerify(() => !shell.nowPlayingSheet.visible);

            showQueue([track({ id: "device_clip", title: "Clip", localFilePath: TestDriver.mediaFile("clip.mp4") })], 0);
            controller.video.setMode(VelmoraEnums.VideoDisplayMode.Hidden);
            sheet = openNowPlaying();
            const chip = byObjectName(sheet, "videoChip");
            compare(chip.text, "Video: Oculto");
            compare(chip.iconName, "videocam_off");
            controller.video.setMode(VelmoraEnums.VideoDisplayMode.Preview);
            compare(chip.text, "Video: Mini PiP");
            compare(chip.iconName, "videocam");
            compare(chip.iconColor.toString(), cyan);
            mouseClick(scrolledTo(chip));
            tryVerify(() => !shell.nowPlayingSheet.visible);
            compare(controller.video.mode, VelmoraEnums.VideoDisplayMode.Expanded);
        }

        function test_console_chip_opens_the_console_by_window_width_data() {
            return [
                { tag: "wide", width: 860, opens: "dialog" },
                { tag: "narrow", width: 859, opens: "bottomSheet" }
            ];
        }

        function test_console_chip_opens_the_console_by_window_width(data) {
            window.width = data.width;
            showQueue([deviceTrack("a", "A")], 0);
            shell.openNowPlayingSheet();
            tryVerify(() => shell.nowPlayingSheet && shell.nowPlayingSheet.opened);
            const sheet = sheetContent(shell.nowPlayingSheet);
            const chip = byObjectName(sheet, "consoleChip");
            compare(chip.text, "Consola DSP (" + controller.sound.eqPresetName + ")");
            compare(chip.iconColor.toString(), controller.sound.autoConsole ? cyan : "#7c4dff");
            mouseClick(scrolledTo(chip));
            const shown = byObjectName(shell, "consolePresenter")[data.opens];
            tryVerify(() => shown.opened);
            shown.close();
            tryVerify(() => !shown.visible);
        }

        function test_queue_chip_counts_while_open_and_opens_the_queue_over_the_sheet() {
            showQueue([deviceTrack("a", "Uno")], 0);
            const sheet = openNowPlaying();
            const chip = byObjectName(sheet, "queueChip");
            compare(chip.text, "Cola (1)");
            controller.queueState.addToQueue(deviceTrack("b", "Dos"));
            compare(chip.text, "Cola (2)");

            mouseClick(scrolledTo(chip));
            tryVerify(() => shell.queueSheet && shell.queueSheet.opened);
            verify(shell.nowPlayingSheet.opened);
            // The queue sheet is on top: a tap on its row reaches it.
            const queue = sheetContent(shell.queueSheet);
            mouseClick(queueRow(queue, 2), 120, 30);
            tryCompare(controller.playback, "currentIndex", 1);
            tryVerify(() => !shell.queueSheet.visible);
            verify(shell.nowPlayingSheet.visible);
        }
    }
}
