import QtQuick
import QtQuick.Controls.Material
import QtTest
import Velmora

Item {
    id: window
    width: 800
    height: 600

    Component {
        id: iconComponent
        MaterialIcon {}
    }
    Component {
        id: hostComponent
        SnackBarHost {
            anchors.fill: parent
            plainDuration: 100
        }
    }
    Component {
        id: sheetComponent
        BottomSheet {
            heightFraction: 0.75
            Label {
                text: "Contenido"
            }
        }
    }
    SignalSpy {
        id: closedSpy
        signalName: "closedBy"
    }

    TestCase {
        name: "Components"
        when: windowShown

        function find(item, matches) {
            if (matches(item))
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], matches);
                if (found)
                    return found;
            }
            return null;
        }

        function findNamed(root, accessibleName) {
            return find(root, item => item.Accessible.name === accessibleName && item.visible);
        }

        function test_icon_is_the_fonts_ligature_for_its_glyph_name() {
            const icon = createTemporaryObject(iconComponent, window, { name: "travel_explore", size: 24 });
            compare(icon.text, "travel_explore");
            compare(icon.font.family, "Material Icons");
            compare(icon.font.capitalization, Font.MixedCase);
            // Spelled out letter by letter the name would be several glyphs wide.
            verify(icon.implicitWidth > 20 && icon.implicitWidth < 28, "one square glyph: " + icon.implicitWidth);
        }

        function test_plain_snack_bar_times_out() {
            const host = createTemporaryObject(hostComponent, window);
            host.show("Carpeta escaneada: 0 pistas encontradas.");
            compare(host.text, "Carpeta escaneada: 0 pistas encontradas.");
            compare(host.actionLabel, "");
            tryCompare(host, "showing", false);
            compare(host.text, "");
        }

        function test_snack_bar_with_action_stays_until_its_action_is_used() {
            const host = createTemporaryObject(hostComponent, window);
            let used = 0;
            host.showWithAction("Añadida a la cola: Canción", "Ver Cola (1)", () => ++used,
                                { icon: "queue_music", background: "#1E2438", borderColor: Qt.rgba(0, 0.9, 1, 0.4) });
            wait(host.plainDuration * 3);
            verify(host.showing);
            compare(used, 0);
            const action = findNamed(host, "Ver Cola (1)");
            verify(action !== null);
            mouseClick(action);
            compare(used, 1);
            verify(!host.showing);
        }

        function test_showing_a_snack_bar_replaces_the_one_on_screen() {
            const host = createTemporaryObject(hostComponent, window);
            let used = 0;
            host.showWithAction("Añadida a la cola: A", "Ver Cola (1)", () => ++used);
            host.showWithAction("Añadida a la cola: B", "Ver Cola (2)", () => used += 10);
            compare(host.text, "Añadida a la cola: B");
            verify(findNamed(host, "Ver Cola (1)") === null);
            mouseClick(findNamed(host, "Ver Cola (2)"));
            compare(used, 10, "only the new snack bar's action runs");

            // A plain snack bar's time does not run out on the action one replacing it.
            host.show("Descargando...");
            host.showWithAction("Añadida a la cola: C", "Ver Cola (3)", () => {});
            wait(host.plainDuration * 3);
            compare(host.text, "Añadida a la cola: C");

            // A plain one replacing an action one leaves after its own time.
            host.show("Guardado en Velmora Vault: C (HQ)");
            compare(host.actionLabel, "");
            tryCompare(host, "showing", false);

            host.showWithAction("Añadida a la cola: D", "Ver Cola (4)", () => {});
            host.hideAll();
            verify(!host.showing);
        }

        function test_snack_bar_swiped_down_goes_away() {
            const host = createTemporaryObject(hostComponent, window);
            host.showWithAction("Añadida a la cola: A", "Ver Cola (1)", () => {});
            const bar = find(host, item => item.objectName === "snackBar");
            mouseDrag(bar, 20, bar.height / 2, 0, bar.height, Qt.LeftButton, Qt.NoModifier, 10);
            verify(!host.showing);
        }

        function test_bottom_sheet_reports_how_it_closed_data() {
            return [
                { tag: "outside", close: sheet => mouseClick(window, window.width / 2, 20) },
                { tag: "escape", close: sheet => keyClick(Qt.Key_Escape) },
                { tag: "code", close: sheet => sheet.close() },
                { tag: "drag", close: sheet => {
                    const handle = find(sheet.contentItem, item => item.objectName === "dragHandle");
                    mouseDrag(handle, handle.width / 2, handle.height / 2, 0, 300, Qt.LeftButton, Qt.NoModifier, 10);
                } }
            ];
        }

        function test_bottom_sheet_reports_how_it_closed(data) {
            const sheet = createTemporaryObject(sheetComponent, window);
            closedSpy.clear();
            closedSpy.target = sheet;
            sheet.open();
            tryCompare(sheet, "opened", true);
            const panel = find(sheet.contentItem, item => item.objectName === "sheetPanel");
            compare(panel.height, window.height * 0.75);
            compare(panel.y, window.height - panel.height);

            mouseClick(panel, panel.width / 2, panel.height / 2);
            verify(sheet.opened, "a tap on the sheet itself keeps it open");

            data.close(sheet);
            closedSpy.wait();
            compare(closedSpy.count, 1);
            compare(closedSpy.signalArguments[0][0], data.tag);
            verify(!sheet.visible);
        }
    }
}
