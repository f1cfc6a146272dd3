pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The sleep timer's choices. Whether it offers to switch a running timer off
// is decided when it is made; it does not follow later changes. Each entry
// closes it.
AppDialog {
    id: dialog

    required property bool offersSwitchOff

    component Entry: ItemDelegate {
        id: entry

        property string iconName
        property color tint: VelmoraTheme.darkTheme.colorScheme.surfaceContent
        property int minutes

        Layout.fillWidth: true
        onClicked: {
            AppScope.controller.playback.setSleepTimer(minutes);
            dialog.close();
        }
        contentItem: RowLayout {
            spacing: VelmoraTheme.spacing.lg
            MaterialIcon {
                name: entry.iconName
                size: 22
                color: entry.tint
            }
            Label {
                Layout.fillWidth: true
                text: entry.text
                font.pixelSize: VelmoraTheme.typeScale.subtitle
                color: entry.tint
            }
        }
        Accessible.name: text
    }

    title: "Temporizador de Apagado (Sleep Timer)"
    onClosed: destroy()

    ColumnLayout {
        implicitWidth: 320
        spacing: 0

        Entry {
            text: "15 minutos"
            iconName: "timer"
            minutes: 15
        }
        Entry {
            text: "30 minutos"
            iconName: "timer"
            minutes: 30
        }
        Entry {
            text: "60 minutos"
            iconName: "timer"
            minutes: 60
        }
        Entry {
            visible: dialog.offersSwitchOff
            text: "Desactivar temporizador"
            iconName: "timer_off"
            tint: VelmoraTheme.colors.red
            minutes: 0
        }
    }
}
