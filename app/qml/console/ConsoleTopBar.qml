import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The console's fixed top bar: title and master-switch badge, subtitle, the
// update check, the master switch, and in a sheet or dialog the close button
// (_buildConsoleTopBar).
RowLayout {
    id: bar

    required property bool eqActive
    required property bool isCheckingForUpdates
    required property bool showCloseButton

    signal updateCheckRequested
    signal powerToggled
    signal closeRequested

    spacing: VelmoraTheme.spacing.xxs

    ColumnLayout {
        Layout.fillWidth: true
        spacing: VelmoraTheme.spacing.xxs

        TitleWithBadge {
            Layout.fillWidth: true
            text: "CONSOLA DIGITAL VELMORA DSP"
            font.pixelSize: VelmoraTheme.typeScale.title
            font.weight: Font.Black
            font.letterSpacing: 0.8
            badgeText: bar.eqActive ? "ACTIVO" : "BYPASS"
            badgeTint: bar.eqActive ? VelmoraTheme.console.green : VelmoraTheme.colors.grey
        }
        Label {
            Layout.fillWidth: true
            text: "Auto-ajuste de volumen • Realce de bajos • Brillos • 32-bit Hi-Fi"
            color: VelmoraTheme.colors.grey
            font.pixelSize: VelmoraTheme.typeScale.caption
            elide: Text.ElideRight
        }
    }

    // Pressing it while a check runs starts another; the controller decides.
    IconButton {
        iconName: "system_update"
        iconColor: VelmoraTheme.colors.cyan
        tooltip: "Comprobar actualizaciones (v" + AppScope.controller.update.currentVersion + ")"
        contentItem: Item {
            implicitWidth: 24
            implicitHeight: 24
            MaterialIcon {
                anchors.centerIn: parent
                visible: !bar.isCheckingForUpdates
                name: "system_update"
                color: VelmoraTheme.colors.cyan
            }
            BusyIndicator {
                objectName: "updateSpinner"
                anchors.centerIn: parent
                width: 20
                height: 20
                padding: 0
                visible: bar.isCheckingForUpdates
                running: visible
                Material.accent: VelmoraTheme.colors.cyan
            }
        }
        onClicked: bar.updateCheckRequested()
    }
    IconButton {
        iconName: bar.eqActive ? "power_settings_new" : "power_off"
        iconColor: bar.eqActive ? VelmoraTheme.console.green : VelmoraTheme.colors.grey
        tooltip: bar.eqActive ? "Desactivar Ecualizador (Bypass)" : "Activar Ecualizador"
        onClicked: bar.powerToggled()
    }
    IconButton {
        visible: bar.showCloseButton
        iconName: "close"
        tooltip: "Cerrar"
        onClicked: bar.closeRequested()
    }
}
