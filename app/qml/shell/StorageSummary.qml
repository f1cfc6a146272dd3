import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// How many tracks the vault and the device folders hold, under the sidebar's entries.
Rectangle {
    id: summary

    readonly property var storage: AppScope.controller ? AppScope.controller.storage : null

    implicitHeight: content.implicitHeight + 28
    radius: 14
    color: Qt.rgba(1, 1, 1, 0.03)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.07)

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 14
        spacing: 8

        RowLayout {
            spacing: 8
            MaterialIcon {
                name: "shield"
                size: 18
                color: VelmoraTheme.colors.vault
            }
            Label {
                text: "Almacenamiento Híbrido"
                font.pixelSize: 13
                font.weight: Font.Bold
                color: "#FFFFFF"
            }
        }
        RowLayout {
            Label {
                text: "Velmora Vault:"
                font.pixelSize: 12
                color: VelmoraTheme.colors.grey
            }
            Label {
                objectName: "vaultSummary"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideLeft
                text: summary.storage ? summary.storage.vaultTrackCount + " pistas (" + summary.storage.formattedVaultSize + ")" : ""
                font.pixelSize: 12
                font.weight: Font.Medium
                color: VelmoraTheme.colors.vault
            }
        }
        RowLayout {
            Label {
                text: "En Dispositivo:"
                font.pixelSize: 12
                color: VelmoraTheme.colors.grey
            }
            Label {
                objectName: "deviceSummary"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: summary.storage ? summary.storage.deviceTrackCount + " pistas" : ""
                font.pixelSize: 12
                font.weight: Font.Medium
                color: VelmoraTheme.colors.device
            }
        }
    }
}
