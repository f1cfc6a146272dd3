import QtQuick
import QtTest
import Velmora
import VelmoraTest

// The three video views on a controller with a scripted engine: the stage in
// both forms, the floating box and the full-screen overlay with its keys and
// its controls that hide while the video plays.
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
        id: splitStageComponent
        VideoExpandedStage {
            anchors.fill: parent
            isSplitView: true
        }
    }

    SignalSpy {
        id: backSpy
        signalName: "back"
    }

    TestCase {
        name: "VideoViews"
        when: windowShown

        property var app: null
        property var shell: null
        property var controller: null

        function init() {
            window.width = 1280;
            window.height = 720;
            app = createTemporaryObject(appComponent, window);
            verify(app !== null);
            tryVerify(() => TestDriver.startUpSettled());
            shell = app.home;
            controller = app.controller;
        }

        function cleanup() {
            TestDriver.releasePlayerCommands();
            TestDriver.setQueue([], -1);
            if (controller && controller.playback.isMuted)
                controller.playback.toggleMute();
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

        // A shown control by its accessible name (texts are left out).
        function named(accessibleName, within) {
            return find(within || shell, item => item.visible && item.Accessible.name === accessibleName
                        && item.lineCount === undefined);
        }

        function byObjectName(name, within) {
            return find(within || shell, item => item.objectName === name);
        }

        function textShown(text, within) {
            return find(within || shell, item => item.visible && item.text === text) !== null;
        }

        // Whether `item` lies over the whole of `area`.
        function covers(item, area) {
            const a = item.mapToItem(null, 0, 0);
            const b = area.mapToItem(null, 0, 0);
            return a.x <= b.x && a.y <= b.y && a.x + item.width >= b.x + area.width && a.y + item.height >= b.y + area.height;
        }

        function play(fields) {
            const track = TestDriver.makeTrack(fields);
            const requests = controller.playback.playRequestCount;
            controller.playback.playTrack(track, [track]);
            tryCompare(controller.playback, "playRequestCount", requests + 1);
            tryVerify(() => controller.playback.currentTrack && controller.playback.currentTrack.id === track.id);
            tryVerify(() => !controller.playback.isLoadingTrack);
            return track;
        }

        function playClip() {
            return play({ id: "device_clip", title: "Clip de prueba", artist: "Banda", album: "Disco",
                          durationSeconds: 200, source: VelmoraEnums.TrackSource.Device,
                          localFilePath: TestDriver.mediaFile("clip.mp4") });
        }

        function openOverlay() {
            playClip();
            controller.video.setMode(VelmoraEnums.VideoDisplayMode.Fullscreen);
            const overlay = byObjectName("fullscreenLayer").item;
            verify(overlay !== null);
            tryVerify(() => overlay.activeFocus, 2000, "the overlay takes the keyboard");
            return overlay;
        }

        function test_split_stage_without_a_track_offers_the_split_back_action() {
            TestDriver.setQueue([], -1);
            const stage = createTemporaryObject(splitStageComponent, window);
            backSpy.target = stage;
            backSpy.clear();
            verify(textShown("No hay ningún video en reproducción", stage));
            verify(named("Maximizar video (Ocultar lista)", stage) === null, "no header without a track");
            mouseClick(named("Buscar videos en YouTube", stage));
            compare(backSpy.count, 1);
        }

        function test_stage_header_in_both_forms_data() {
            return [
                { tag: "split", tab: 1, split: true, margin: 12, areaMargin: 10 },
                { tag: "full", tab: 5, split: false, margin: 20, areaMargin: 16 }
            ];
        }

        function test_stage_header_in_both_forms(data) {
            playClip();
            shell.selectedTab = data.tab;
            const stage = byObjectName("videoStage");
            compare(stage.isSplitView, data.split);
            verify(textShown("VIDEO HD", stage));
            verify(textShown("Clip de prueba", stage));
            verify(textShown("Banda • Disco", stage));
            compare(named("Volver a la vista anterior", stage) !== null, !data.split);
            compare(named("Maximizar video (Ocultar lista)", stage) !== null, data.split);
            compare(named("Biblioteca al lado", stage) !== null, !data.split);

            const header = byObjectName("videoStageHeader", stage);
            const left = header.mapToItem(stage, 0, 0).x;
            compare(left, data.margin);
            compare(stage.width - (left + header.width), data.margin);
            const area = byObjectName("videoArea", stage);
            compare(area.mapToItem(stage, 0, 0).x, data.areaMargin);
            compare(stage.height - (area.mapToItem(stage, 0, 0).y + area.height), data.areaMargin);
            const box = byObjectName("videoBox", area);
            fuzzyCompare(box.width / box.height, 16 / 9, 0.001);
            verify(box.width === area.width || box.height === area.height, "the largest 16:9 box that fits");
        }

        function test_stage_mode_buttons_data() {
            return [
                { tag: "PiP", button: "Previsualizar en miniatura (PiP)", mode: VelmoraEnums.VideoDisplayMode.Preview },
                { tag: "full screen", button: "Pantalla Completa", mode: VelmoraEnums.VideoDisplayMode.Fullscreen },
                { tag: "hide", button: "Ocultar video", mode: VelmoraEnums.VideoDisplayMode.Hidden }
            ];
        }

        function test_stage_mode_buttons(data) {
            playClip();
            mouseClick(named(data.button, byObjectName("videoStage")));
            compare(controller.video.mode, data.mode);
        }

        function test_audio_vault_button_data() {
            return [
                { tag: "vault audio", offered: true,
                  fields: { id: "vault_abc", source: VelmoraEnums.TrackSource.Vault, file: "abc.m4a" } },
                { tag: "vault video", offered: false,
                  fields: { id: "vault_abd", source: VelmoraEnums.TrackSource.Vault, file: "abd.mp4" } },
                { tag: "device audio", offered: false,
                  fields: { id: "device_1", source: VelmoraEnums.TrackSource.Device, file: "one.mp3" } },
                { tag: "device audio with a video id", offered: true,
                  fields: { id: "device_2", source: VelmoraEnums.TrackSource.Device, file: "two.mp3", youtubeVideoId: "xyz" } }
            ];
        }

        function test_audio_vault_button(data) {
            const fields = Object.assign({ title: "Pista" }, data.fields);
            fields.localFilePath = TestDriver.mediaFile(data.fields.file);
            TestDriver.setQueue([TestDriver.makeTrack(fields)], 0);
            controller.video.setMode(VelmoraEnums.VideoDisplayMode.Hidden);
            controller.video.setMode(VelmoraEnums.VideoDisplayMode.Expanded);
            tryVerify(() => !controller.playback.isLoadingTrack);
            shell.selectedTab = 5;
            compare(named("Audio Vault. Toca para ver Video HD") !== null, data.offered);
        }

        function test_the_loading_layer_covers_the_picture_while_the_switch_runs() {
            const track = TestDriver.makeTrack({ id: "vault_abc", title: "Pista", source: VelmoraEnums.TrackSource.Vault,
                                                 localFilePath: TestDriver.mediaFile("abc.m4a") });
            TestDriver.setQueue([track], 0);
            shell.selectedTab = 5;
            TestDriver.holdPlayerCommands("open ");
            mouseClick(named("Audio Vault. Toca para ver Video HD"));
            verify(controller.playback.isLoadingTrack, "the switch has begun");
            const stage = byObjectName("videoStage");
            const layer = find(stage, item => item.visible && item.text === "Cargando stream de video HD...");
            verify(layer !== null);
            verify(covers(layer.parent.parent, byObjectName("videoBox", stage)));
            // It ends once the stream with picture is open.
            TestDriver.releasePlayerCommands();
            tryVerify(() => !controller.playback.isLoadingTrack, 5000);
            verify(!textShown("Cargando stream de video HD...", stage));
            verify(controller.video.currentStreamHasVideo);
        }

        function test_floating_box_size_by_the_window_data() {
            return [
                { tag: "859", width: 859, box: [260, 188.25] },
                { tag: "860", width: 860, box: [340, 233.25] }
            ];
        }

        function test_floating_box_size_by_the_window(data) {
            window.width = data.width;
            playClip();
            if (shell.nowPlayingSheet && shell.nowPlayingSheet.visible)
                shell.nowPlayingSheet.close();
            controller.video.setMode(VelmoraEnums.VideoDisplayMode.Preview);
            const box = byObjectName("floatingPreviewLayer").item;
            verify(box !== null);
            compare(box.width, data.box[0]);
            compare(box.height, data.box[1]);
            compare(byObjectName("previewTitleBar", box).height, 42);
        }

        function test_floating_box_absent_for_a_device_track_without_video() {
            play({ id: "device_song", title: "Canción", source: VelmoraEnums.TrackSource.Device,
                   localFilePath: TestDriver.mediaFile("song.mp3") });
            controller.video.setMode(VelmoraEnums.VideoDisplayMode.Preview);
            verify(!controller.video.hasVideo);
            verify(byObjectName("floatingPreviewLayer").item === null);
            compare(controller.video.mode, VelmoraEnums.VideoDisplayMode.Preview, "the mode stays");
        }

        function test_floating_box_buttons_and_hover_layer() {
            playClip();
            controller.video.setMode(VelmoraEnums.VideoDisplayMode.Preview);
            const box = byObjectName("floatingPreviewLayer").item;
            const layer = byObjectName("previewHoverLayer", box);
            verify(!layer.visible);
            mouseMove(box, box.width / 2, box.height / 2);
            tryVerify(() => layer.visible, 2000, "the pointer over the box shows the play button and times");
            TestDriver.reportPosition(75000);
            TestDriver.reportDuration(500);
            compare(byObjectName("previewPosition", box).text, "01:15");
            compare(byObjectName("previewDuration", box).text, "03:20", "a player duration under a second gives the stored one");
            TestDriver.reportDuration(4503000);
            compare(byObjectName("previewDuration", box).text, "75:03");
            verify(controller.playback.isPlaying);
            mouseClick(named("Pausar", box));
            tryVerify(() => !controller.playback.isPlaying);
            verify(named("Reproducir", box) !== null);
            mouseMove(window, 5, 5);
            tryVerify(() => !layer.visible);

            mouseClick(named("Agrandar (Ventana Principal)", box));
            compare(controller.video.mode, VelmoraEnums.VideoDisplayMode.Expanded);
            controller.video.setMode(VelmoraEnums.VideoDisplayMode.Preview);
            mouseClick(named("Pantalla Completa", byObjectName("floatingPreviewLayer").item));
            compare(controller.video.mode, VelmoraEnums.VideoDisplayMode.Fullscreen);
            controller.video.setMode(VelmoraEnums.VideoDisplayMode.Preview);
            mouseClick(named("Ocultar video", byObjectName("floatingPreviewLayer").item));
            compare(controller.video.mode, VelmoraEnums.VideoDisplayMode.Hidden);
        }

        function test_overlay_keys_data() {
            return [
                { tag: "Escape", key: Qt.Key_Escape, mode: VelmoraEnums.VideoDisplayMode.Expanded },
                { tag: "F", key: Qt.Key_F, mode: VelmoraEnums.VideoDisplayMode.Expanded },
                { tag: "Space", key: Qt.Key_Space, playing: false },
                { tag: "Arrow Up", key: Qt.Key_Up, volume: +0.05 },
                { tag: "Volume Up", key: Qt.Key_VolumeUp, volume: +0.05 },
                { tag: "Arrow Down", key: Qt.Key_Down, volume: -0.05 },
                { tag: "Volume Down", key: Qt.Key_VolumeDown, volume: -0.05 },
                { tag: "M", key: Qt.Key_M, muted: true },
                { tag: "Volume Mute", key: Qt.Key_VolumeMute, muted: true },
                { tag: "Arrow Left at 0:03", key: Qt.Key_Left, at: 3000, seeksTo: 0 },
                { tag: "Arrow Left at 1:02.7", key: Qt.Key_Left, at: 62700, seeksTo: 57000 },
                { tag: "Arrow Left past the limit", key: Qt.Key_Left, at: 1000010000, seeksTo: 999999000 },
                { tag: "Arrow Right at 1:02.7", key: Qt.Key_Right, at: 62700, seeksTo: 67000 }
            ];
        }

        function test_overlay_keys(data) {
            const overlay = openOverlay();
            if (controller.playback.volume > 0.9)
                controller.playback.setVolume(0.5);
            tryVerify(() => controller.playback.volume <= 0.9);
            const volume = controller.playback.volume;
            if (data.at !== undefined)
                TestDriver.reportPosition(data.at);
            keyClick(data.key);
            if (data.mode !== undefined)
                compare(controller.video.mode, data.mode);
            else
                compare(controller.video.mode, VelmoraEnums.VideoDisplayMode.Fullscreen);
            if (data.playing !== undefined)
                tryCompare(controller.playback, "isPlaying", data.playing);
            if (data.volume !== undefined)
                tryVerify(() => Math.abs(controller.playback.volume - (volume + data.volume)) < 1e-6);
            if (data.muted !== undefined)
                tryCompare(controller.playback, "isMuted", data.muted);
            if (data.seeksTo !== undefined)
                tryCompare(controller.playback, "position", data.seeksTo);
        }

        function test_overlay_passes_other_keys_on_and_leaving_returns_the_keys_to_the_window() {
            const overlay = openOverlay();
            keyClick(Qt.Key_F11);
            compare(controller.video.mode, VelmoraEnums.VideoDisplayMode.Expanded, "the window's F11 still works");
            verify(byObjectName("fullscreenLayer").item === null);
            tryVerify(() => shell.activeFocus);
        }

        function test_overlay_top_row_and_buttons_data() {
            return [
                { tag: "back", button: "Salir de Pantalla Completa (ESC)", mode: VelmoraEnums.VideoDisplayMode.Expanded },
                { tag: "preview", button: "Previsualizar", mode: VelmoraEnums.VideoDisplayMode.Preview },
                { tag: "restore", button: "Restaurar ventana", mode: VelmoraEnums.VideoDisplayMode.Expanded },
                { tag: "leave", button: "Salir de Pantalla Completa", mode: VelmoraEnums.VideoDisplayMode.Expanded }
            ];
        }

        function test_overlay_top_row_and_buttons(data) {
            const overlay = openOverlay();
            verify(textShown("Clip de prueba", overlay));
            verify(textShown("Banda", overlay));
            mouseClick(named(data.button, overlay));
            compare(controller.video.mode, data.mode);
        }

        function test_overlay_seek_range_data() {
            return [
                { tag: "nothing known", player: 0, stored: 0, maximum: 1, text: "00:00" },
                { tag: "half a second from the player", player: 500, stored: 200, maximum: 200, text: "03:20" },
                { tag: "the player's own", player: 125400, stored: 200, maximum: 125, text: "02:05" },
                { tag: "stored only", player: 0, stored: 90, maximum: 90, text: "01:30" }
            ];
        }

        function test_overlay_seek_range(data) {
            play({ id: "yt_stream", title: "Directo", source: VelmoraEnums.TrackSource.YouTubeStream,
                   youtubeVideoId: "stream", durationSeconds: data.stored });
            controller.video.setMode(VelmoraEnums.VideoDisplayMode.Fullscreen);
            const overlay = byObjectName("fullscreenLayer").item;
            TestDriver.reportDuration(data.player);
            const slider = byObjectName("fullscreenSeekSlider", overlay);
            compare(slider.from, 0);
            compare(slider.to, data.maximum);
            compare(byObjectName("fullscreenDuration", overlay).text, data.text);
            TestDriver.reportPosition(data.maximum * 1000 + 30000);
            compare(slider.value, data.maximum, "the value stays within the range");
        }

        function test_overlay_seek_slider_seeks_whole_seconds() {
            const overlay = openOverlay();
            TestDriver.reportDuration(200000);
            const slider = byObjectName("fullscreenSeekSlider", overlay);
            mouseClick(slider, slider.leftPadding + slider.availableWidth * 0.503, slider.height / 2);
            tryVerify(() => Math.abs(controller.playback.position - 100000) <= 2000);
            compare(controller.playback.position % 1000, 0);
            compare(byObjectName("fullscreenPosition", overlay).text,
                    PlayerTimeText.formatDuration(controller.playback.position / 1000));
        }

        function test_overlay_volume_row_data() {
            return [
                { tag: "loud", volume: 0.8, muted: false, icon: "volume_up", tooltip: "Silenciar", text: "80%", value: 0.8 },
                { tag: "quiet", volume: 0.35, muted: false, icon: "volume_down", tooltip: "Silenciar", text: "35%", value: 0.35 },
                { tag: "muted", volume: 0.8, muted: true, icon: "volume_off", tooltip: "Activar sonido", text: "0%", value: 0 }
            ];
        }

        function test_overlay_volume_row(data) {
            const overlay = openOverlay();
            controller.playback.setVolume(data.volume);
            tryVerify(() => Math.abs(controller.playback.volume - data.volume) < 1e-6);
            if (data.muted)
                controller.playback.toggleMute();
            tryCompare(controller.playback, "isMuted", data.muted);
            const mute = byObjectName("fullscreenMuteButton", overlay);
            compare(mute.iconName, data.icon);
            compare(mute.tooltip, data.tooltip);
            compare(byObjectName("fullscreenVolumeText", overlay).text, data.text);
            const slider = byObjectName("fullscreenVolumeSlider", overlay);
            compare(slider.width, 140);
            fuzzyCompare(slider.value, data.value, 1e-6);
            compare(slider.stepSize, 0.05);
        }

        function test_overlay_volume_slider_and_buttons() {
            const overlay = openOverlay();
            controller.playback.setVolume(0.5);
            tryVerify(() => Math.abs(controller.playback.volume - 0.5) < 1e-6);
            const slider = byObjectName("fullscreenVolumeSlider", overlay);
            const handle = slider.handle.width;
            mouseClick(slider, slider.leftPadding + handle / 2 + (slider.availableWidth - handle) * 0.81, slider.height / 2);
            tryVerify(() => Math.abs(controller.playback.volume - 0.8) < 1e-6, 2000, "20 steps: 0.81 lands on 0.80");
            mouseClick(named("Bajar volumen (-5%)", overlay));
            tryVerify(() => Math.abs(controller.playback.volume - 0.75) < 1e-6);
            mouseClick(named("Subir volumen (+5%)", overlay));
            tryVerify(() => Math.abs(controller.playback.volume - 0.8) < 1e-6);
            mouseClick(named("Silenciar", overlay));
            tryVerify(() => controller.playback.isMuted);
        }

        function test_paused_controls_never_hide_and_playing_ones_hide_after_the_last_input() {
            const overlay = openOverlay();
            compare(overlay.hideDelay, 4000);
            overlay.hideDelay = 300;
            TestDriver.reportPlaying(false);
            tryVerify(() => !controller.playback.isPlaying);
            keyClick(Qt.Key_A);
            wait(600);
            verify(overlay.controlsVisible, "paused, the controls stay");

            TestDriver.reportPlaying(true);
            tryVerify(() => controller.playback.isPlaying);
            tryVerify(() => !overlay.controlsVisible, 2000, "playing again, they go after the delay");
            keyClick(Qt.Key_A);
            verify(overlay.controlsVisible, "any key shows them");
            wait(150);
            mouseMove(overlay, overlay.width / 2, overlay.height / 3);
            wait(200);
            verify(overlay.controlsVisible, "a pointer movement restarted the delay");
            tryVerify(() => !overlay.controlsVisible, 2000);
        }

        function test_taps_flip_the_controls_and_hidden_controls_take_no_pointer() {
            const overlay = openOverlay();
            overlay.hideDelay = 60000;
            const next = named("Siguiente", overlay);
            const nextCentre = next.mapToItem(overlay, next.width / 2, next.height / 2);
            mouseClick(overlay, overlay.width / 2, overlay.height / 2);
            verify(!overlay.controlsVisible, "a tap beside the controls hides them");
            tryVerify(() => !named("Siguiente", overlay), 2000, "after the 250 ms fade");

            const index = controller.playback.currentIndex;
            mouseClick(overlay, nextCentre.x, nextCentre.y);
            verify(overlay.controlsVisible, "the tap shows them instead");
            compare(controller.playback.currentIndex, index);
            verify(overlay.hideTimer.running);
        }
    }
}
