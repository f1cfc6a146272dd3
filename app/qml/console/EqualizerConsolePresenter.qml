import QtQuick
import Velmora

// The console in a modal sheet or dialog, each with its close button. The
// console exists only while its sheet or dialog is open, so that its meter
// runs only then.
Item {
    id: presenter

    readonly property alias bottomSheet: sheet
    readonly property alias dialog: dialog

    // A sheet of 0.88 of the window's height, rounded at the top; returns at once.
    function showAsBottomSheet() {
        sheet.open();
    }

    // A dialog of at most 820 × 720, 16 pixels in from the window's sides and
    // 24 from its top and bottom; `closed` follows when it goes.
    function showAsDialog() {
        dialog.open();
    }

    BottomSheet {
        id: sheet
        objectName: "consoleSheet"
        heightFraction: 0.88
        color: VelmoraTheme.screens.console

        Loader {
            id: sheetConsole
            anchors.fill: parent
            active: sheet.visible
            sourceComponent: DigitalEqualizerConsole {
                showCloseButton: true
            }
        }
        Connections {
            target: sheetConsole.item
            function onCloseRequested() {
                sheet.close();
            }
        }
    }

    AppDialog {
        id: dialog
        objectName: "consoleDialog"
        width: parent ? Math.min(820, parent.width - 32) : 0
        height: parent ? Math.min(720, parent.height - 48) : 0
        padding: 0
        topPadding: 0
        bottomPadding: 0

        Loader {
            id: dialogConsole
            anchors.fill: parent
            active: dialog.visible
            sourceComponent: DigitalEqualizerConsole {
                showCloseButton: true
                radius: VelmoraTheme.radii.pill
            }
        }
        Connections {
            target: dialogConsole.item
            function onCloseRequested() {
                dialog.close();
            }
        }
    }
}
