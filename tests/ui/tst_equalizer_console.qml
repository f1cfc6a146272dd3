import QtQuick
import QtTest
import Velmora
import VelmoraTest

// The equalizer console on a controller with a scripted engine: the shell's
// page, the sheet and the dialog, the meter, the cards, the faders in both
// forms and the presets.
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
        id: fadersCardComponent
        MixingFadersCard {}
    }

    // Counts the frames the window draws.
    Connections {
        id: frameCounter
        property int frames: 0
        target: window.Window.window
        function onFrameSwapped() {
            frameCounter.frames++;
        }
    }

    TestCase {
        name: "EqualizerConsole"
        when: windowShown

        property var app: null
        property var shell: null
        property var controller: null
        property var sound: null

        function init() {
            window.width = 1280;
            window.height = 720;
            app = createTemporaryObject(appComponent, window);
            verify(app !== null);
            tryVerify(() => TestDriver.startUpSettled());
            shell = app.home;
            controller = app.controller;
            sound = controller.sound;
        }

        function cleanup() {
            TestDriver.setPlaying(false);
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

        // A shown control by its accessible name, under `root` (the shell when
        // left out); texts are left out, since they are named by their text.
        function named(accessibleName, root) {
            return find(root || shell, item => item.visible && item.Accessible.name === accessibleName
                        && item.lineCount === undefined);
        }

        function byObjectName(name, root) {
            return find(root || shell, item => item.objectName === name);
        }

        function shownText(text, root) {
            return find(root || shell, item => item.visible && item.lineCount !== undefined && item.text === text);
        }

        // The console page, with its scroll column moved so that `item` is in view.
        function showConsolePage() {
            shell.selectedTab = 4;
            const page = byObjectName("consolePage");
            verify(page !== null);
            return page;
        }

        function scrollIntoView(page, item) {
            // Layouts place their items just before the next frame.
            wait(50);
            const scroller = byObjectName("consoleScroller", page);
            const top = item.mapToItem(scroller.contentItem, 0, 0).y;
            scroller.contentY = Math.max(0, Math.min(top - 20, scroller.contentHeight - scroller.height));
            const shownAt = item.mapToItem(scroller, 0, 0).y;
            verify(shownAt >= 0 && shownAt + Math.min(item.height, 60) <= scroller.height, "in view at " + shownAt);
        }

        // A setting's getter changes at once; what is shown follows the
        // controller's notification, which comes after the engine and the store.
        function eventually(condition, message) {
            tryVerify(condition, 3000, message);
        }

        function test_the_page_has_no_close_button_and_the_master_switch_flips() {
            const page = showConsolePage();
            verify(named("Cerrar", page) === null);
            const bar = byObjectName("consoleTopBar", page);
            if (!sound.eqActive)
                sound.toggleEqActive();
            eventually(() => named("ACTIVO", bar) !== null);
            verify(shownText("CONSOLA DIGITAL VELMORA DSP", bar) !== null);
            verify(shownText("Auto-ajuste de volumen • Realce de bajos • Brillos • 32-bit Hi-Fi", bar) !== null);
            compare(named("Desactivar Ecualizador (Bypass)", bar).iconName, "power_settings_new");

            mouseClick(named("Desactivar Ecualizador (Bypass)", bar));
            eventually(() => named("BYPASS", bar) !== null);
            verify(!sound.eqActive);
            const power = named("Activar Ecualizador", bar);
            compare(power.iconName, "power_off");
            mouseClick(power);
            eventually(() => named("ACTIVO", bar) !== null);
            verify(sound.eqActive);
        }

        function test_update_button_checks_and_tells_when_up_to_date() {
            const page = showConsolePage();
            const button = named("Comprobar actualizaciones (v1.2.0)", page);
            mouseClick(button);
            // The server is unreachable here; what matters is that the check ran
            // with the spinner in place of the icon, and that it ends.
            verify(controller.update.isChecking);
            verify(byObjectName("updateSpinner", page).visible);
            tryVerify(() => !controller.update.isChecking, 10000);
            verify(!byObjectName("updateSpinner", page).visible);
        }

        function test_effects_are_hidden_with_the_automatic_console_off_and_come_back_with_their_states() {
            const page = showConsolePage();
            // Leaves the automatic console off with three effects on.
            sound.setEqPreset("Open Show (Car Audio Fest)");
            eventually(() => !sound.autoConsole);
            verify(named("Pegaera Sub (Subwoofer)", page) === null);
            verify(named("Desplazar a la izquierda", byObjectName("effectsRow", page)) === null);
            verify(named("EN VIVO", page) === null);

            mouseClick(named("Ajuste Inteligente (IA)", page));
            eventually(() => named("EN VIVO", page) !== null);
            verify(sound.autoConsole);
            compare(sound.eqPresetName, "Auto-Ajuste Inteligente");
            const expected = [
                ["Pegaera Sub (Subwoofer)", true],
                ["Voceteo Claro (Boces & Driver)", true],
                ["Corte Chuchero (High-Pass)", false],
                ["Brillo Bala (Tuiter Titanio)", true],
                ["Normalizador (+Gain)", sound.autoGainEnhancer]
            ];
            for (const [title, on] of expected) {
                const pill = find(page, item => item.Accessible.name === title && item.lineCount === undefined);
                verify(pill !== null && pill.visible, title);
                compare(pill.active, on, title);
            }

            // A tap flips the effect.
            const vocal = find(page, item => item.Accessible.name === "Voceteo Claro (Boces & Driver)" && item.lineCount === undefined);
            scrollIntoView(page, vocal);
            mouseClick(vocal);
            tryCompare(vocal, "active", false);
            verify(!sound.vocalPunchMode);
        }

        function test_scroll_buttons_move_their_rows_data() {
            return [
                { tag: "effects", row: "effectsRow", step: 180 },
                { tag: "DI models", row: "diModelRow", step: 160 }
            ];
        }

        function test_scroll_buttons_move_their_rows(data) {
            window.width = 600;
            const page = showConsolePage();
            // The effects row shows only with the automatic console on.
            if (!sound.autoConsole)
                sound.toggleAutoConsole();
            eventually(() => byObjectName("effectsRow", page).visible);
            const row = byObjectName(data.row, page);
            scrollIntoView(page, row);
            const flickable = row.flickable;
            verify(flickable.contentWidth > flickable.width + 2 * data.step, "the row is wider than two steps");
            compare(flickable.contentX, 0);

            mouseClick(named("Desplazar a la derecha", row));
            tryCompare(flickable, "contentX", data.step);
            mouseClick(named("Desplazar a la derecha", row));
            tryCompare(flickable, "contentX", 2 * data.step);
            mouseClick(named("Desplazar a la izquierda", row));
            tryCompare(flickable, "contentX", data.step);

            // Never before the start, never past the end.
            flickable.contentX = data.step / 3;
            mouseClick(named("Desplazar a la izquierda", row));
            tryCompare(flickable, "contentX", 0);
            const end = flickable.contentWidth - flickable.width;
            flickable.contentX = end - data.step / 3;
            mouseClick(named("Desplazar a la derecha", row));
            tryCompare(flickable, "contentX", end);
        }

        function test_muted_playback_reads_zero_while_the_meter_moves() {
            const page = showConsolePage();
            controller.playback.setVolume(0.6);
            eventually(() => shownText("Vol. Efectivo: 60%", page) !== null);

            controller.playback.toggleMute();
            eventually(() => shownText("Vol. Efectivo: 0%", page) !== null);
            TestDriver.setPlaying(true);
            const levels = new Set();
            for (let tick = 0; tick < 6; ++tick) {
                wait(95);
                levels.add(page.leftLevel + "/" + page.rightLevel);
            }
            verify(levels.size > 1, "the meter follows the playing state only");
            // The bars never leave their range, whatever the preamp lifts.
            verify(page.leftLevel >= 0 && page.leftLevel <= 1 && page.rightLevel >= 0 && page.rightLevel <= 1);
        }

        function test_a_resting_meter_draws_nothing() {
            const page = showConsolePage();
            compare(page.leftLevel, 0.6);
            compare(page.rightLevel, 0.65);
            // With nothing playing the bars fall by 0.15 a tick down to rest.
            tryVerify(() => page.leftLevel <= 0.05 && page.rightLevel <= 0.05, 2000);
            wait(200);
            frameCounter.frames = 0;
            wait(400);
            compare(frameCounter.frames, 0, "four ticks of a resting meter draw no frame");

            TestDriver.setPlaying(true);
            tryVerify(() => frameCounter.frames > 0, 1000, "a moving meter draws");
        }

        function test_volume_text_turns_amber_above_a_fifth_of_preamp_data() {
            return [
                { tag: "1.2 cyan", preamp: 1.2, colour: "#00e5ff" },
                { tag: "1.21 amber", preamp: 1.21, colour: "#f59e0b" }
            ];
        }

        function test_volume_text_turns_amber_above_a_fifth_of_preamp(data) {
            const page = showConsolePage();
            // From the other side of the threshold, so that the colour has to change.
            sound.setPreampGain(data.preamp > 1.2 ? 1.0 : 1.5);
            const text = byObjectName("effectiveVolumeText", page);
            eventually(() => text.color.toString() !== data.colour);
            sound.setPreampGain(data.preamp);
            eventually(() => text.color.toString() === data.colour);
        }

        function test_preamp_and_band_texts_in_both_forms_data() {
            return [
                { tag: "vertical", width: 1280, preamp: "125%", bass: "+4dB", mid: "-3dB", driver: "+0dB" },
                { tag: "horizontal", width: 600, preamp: "3.0 dB (125%)", bass: "+4.0 dB", mid: "-2.5 dB", driver: "+0.0 dB" }
            ];
        }

        function test_preamp_and_band_texts_in_both_forms(data) {
            window.width = data.width;
            const page = showConsolePage();
            sound.setPreampGain(1.25);
            sound.setBassGain(4);
            sound.setMidGain(-2.5);
            sound.setDriverGain(0);
            const card = byObjectName("fadersCard", page);
            compare(card.usesVerticalFaders, data.width === 1280);
            for (const text of [data.preamp, data.bass, data.mid, data.driver])
                eventually(() => shownText(text, card) !== null, text);
        }

        function test_pedal_amount_beyond_the_slider_reads_as_stored() {
            const page = showConsolePage();
            sound.setZoomSubDepth(25);
            eventually(() => shownText("250%", page) !== null);
            const slider = named("PROFUNDIDAD SUB-ARMÓNICA (SUB-DEPTH)", page);
            compare(slider.position, 1, "the thumb sits at the right end");
            compare(sound.zoomSubDepth, 25, "showing it changes nothing");
            sound.setZoomSubDepth(7);
            eventually(() => shownText("70%", page) !== null);
            compare(slider.position, 0.7);
        }

        function test_default_buttons_under_the_faders_data() {
            return [
                { tag: "preamp", fader: "PLANTA", setting: "preampGain", after: 1.0 },
                { tag: "bass", fader: "BAJOS", setting: "bassGain", after: 0.0 }
            ];
        }

        function test_default_buttons_under_the_faders(data) {
            const page = showConsolePage();
            // Preamp 1.3 and bass 7.
            sound.setEqPreset("Discoteca / Club");
            const strip = named(data.fader, page).parent;
            scrollIntoView(page, strip);
            mouseClick(named("0 dB / Default", strip));
            eventually(() => sound[data.setting] === data.after);
            compare(sound.eqPresetName, "Personalizado");
        }

        function test_a_drag_reaches_the_controller_before_the_release() {
            const page = showConsolePage();
            sound.setBassGain(0);
            eventually(() => sound.bassGain === 0);
            const fader = named("BAJOS", page);
            scrollIntoView(page, fader);
            const x = fader.width / 2;
            const middle = fader.height / 2;
            mousePress(fader, x, middle);
            const seen = [];
            for (let step = 1; step <= 4; ++step) {
                mouseMove(fader, x, middle - step * 12);
                tryVerify(() => sound.bassGain > (seen.length ? seen[seen.length - 1] : 0), 2000);
                seen.push(sound.bassGain);
            }
            verify(fader.pressed, "still held");
            compare(sound.eqPresetName, "Personalizado");
            mouseRelease(fader, x, middle - 48);
            // Continuous: the value is not snapped to whole steps.
            eventually(() => !fader.pressed && Math.abs(sound.bassGain - fader.value) < 1e-9);
            verify(sound.bassGain > 0 && sound.bassGain < 12);
        }

        function test_drum_section_badge_and_strip_texts() {
            const page = showConsolePage();
            if (sound.tamboraPunch)
                sound.toggleTamboraPunch();
            sound.setTamboraPaloGain(6.5);
            eventually(() => shownText("+6.5 dB", page) !== null);
            const badge = find(page, item => item.visible && item.tappable === true);
            eventually(() => badge.text === "BYPASS");
            compare(badge.Accessible.name, "BYPASS");
            scrollIntoView(page, badge);
            mouseClick(badge);
            eventually(() => badge.text === "PUNCH ACTIVO");
            verify(sound.tamboraPunch);
        }

        function test_preset_chips_light_only_their_own_name_data() {
            return [
                { tag: "a preset", name: "Discoteca / Club", lit: "Discoteca / Club" },
                { tag: "custom", name: "Personalizado", lit: null },
                { tag: "unknown", name: "Mi mezcla", lit: null }
            ];
        }

        function test_preset_chips_light_only_their_own_name(data) {
            const page = showConsolePage();
            sound.setEqPreset(data.name);
            compare(sound.eqPresetName, data.name);
            const names = ["Tambora Dominicana Live", "Zoom B2 FOUR • Sub-Depth DI", "Chuchero / Voceteo Callejero",
                           "Pegaera Sub-Bass", "Open Show (Car Audio Fest)", "Discoteca / Club",
                           "Auto-Ajuste Inteligente", "Plano / Estudio"];
            for (const name of names) {
                const chip = named(name, page);
                verify(chip !== null, name);
                compare(chip.selected, name === data.lit, name);
                compare(chip.leadingIcon === "check", name === data.lit, name);
            }
        }

        function test_tapping_the_selected_chip_sets_its_values_again() {
            const page = showConsolePage();
            sound.setEqPreset("Pegaera Sub-Bass");
            // A switch change keeps the name although the values now differ.
            sound.toggleBassBlastMode();
            eventually(() => !sound.bassBlastMode);
            compare(sound.eqPresetName, "Pegaera Sub-Bass");
            const chip = named("Pegaera Sub-Bass", page);
            verify(chip.selected);
            scrollIntoView(page, chip);
            mouseClick(chip);
            verify(sound.bassBlastMode);
            compare(sound.eqPresetName, "Pegaera Sub-Bass");
        }

        function test_faders_card_form_follows_its_own_width_data() {
            return [
                { tag: "559 lying strips", width: 559, vertical: false },
                { tag: "560 standing faders", width: 560, vertical: true }
            ];
        }

        function test_faders_card_form_follows_its_own_width(data) {
            const card = createTemporaryObject(fadersCardComponent, window, { sound: sound, width: data.width });
            verify(card !== null);
            compare(card.usesVerticalFaders, data.vertical);
            compare(named("BAJOS", card) !== null, data.vertical);
            compare(named("BAJOS / SUBWOOFER (35Hz - 160Hz)", card) !== null, !data.vertical);
            compare(named("0 dB / Default", card) !== null, data.vertical);
        }

        function test_standing_faders_share_the_card_width_data() {
            return [
                { tag: "560", width: 560 },
                { tag: "1000", width: 1000 }
            ];
        }

        // Each fader stands in the middle of its own fifth of the card, and no
        // label runs into its neighbour's.
        function test_standing_faders_share_the_card_width(data) {
            const card = createTemporaryObject(fadersCardComponent, window, { sound: sound, width: data.width });
            verify(card !== null);
            wait(50);
            const row = byObjectName("verticalFaders", card);
            const labels = ["PLANTA", "BAJOS", "BOCES", "DRIVER", "TUITER"];
            const fifth = row.width / labels.length;
            verify(row.width > data.width - 60, "the row spans the card: " + row.width);
            let previousRight = -1;
            for (let i = 0; i < labels.length; ++i) {
                const fader = named(labels[i], card);
                const centre = fader.mapToItem(row, fader.width / 2, 0).x;
                fuzzyCompare(centre, fifth * (i + 0.5), 2, labels[i] + " in its fifth");
                const label = shownText(labels[i], card);
                const left = label.mapToItem(row, (label.width - label.contentWidth) / 2, 0).x;
                verify(left > previousRight, labels[i] + " clear of the label before it");
                verify(label.truncated === false, labels[i] + " shown whole");
                previousRight = left + label.contentWidth;
            }
        }

        function test_mini_player_opens_a_dialog_when_wide_and_a_sheet_when_narrow_data() {
            return [
                { tag: "860 dialog", width: 860, height: 800, popup: "consoleDialog" },
                { tag: "859 sheet", width: 859, height: 800, popup: "consoleSheet" }
            ];
        }

        function test_mini_player_opens_a_dialog_when_wide_and_a_sheet_when_narrow(data) {
            window.width = data.width;
            window.height = data.height;
            shell.openEqualizerConsole();
            const presenter = byObjectName("consolePresenter");
            const popup = data.popup === "consoleDialog" ? presenter.dialog : presenter.bottomSheet;
            const other = data.popup === "consoleDialog" ? presenter.bottomSheet : presenter.dialog;
            tryVerify(() => popup.opened);
            verify(!other.visible);
            if (data.popup === "consoleDialog") {
                compare(popup.width, Math.min(820, data.width - 32));
                compare(popup.height, Math.min(720, data.height - 48));
            } else {
                compare(popup.heightFraction, 0.88);
            }
            const overlay = popup.parent;
            const console = find(overlay, item => item.showCloseButton === true);
            verify(console !== null, "the console inside has its close button");
            const close = named("Cerrar", overlay);
            verify(close !== null);
            mouseClick(close);
            tryVerify(() => !popup.visible);
            verify(find(overlay, item => item.showCloseButton === true) === null, "closing drops the console and its meter");
        }
    }
}


