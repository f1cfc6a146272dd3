import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// How many tracks the vault and the device folders hold, under the sidebar's entries.
Rectangle {
    id: summary

    readonly property StorageState storage: AppScope.controller.storage

    implicitHeight: content.implicitHeight + 28
    radius: VelmoraTheme.radii.tile
    color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.03)
    border.width: 1
    border.color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.07)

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
                font.pixelSize: VelmoraTheme.typeScale.body
                font.weight: Font.Bold
                color: VelmoraTheme.colors.white
            }
        }
        RowLayout {
            Label {
                text: "Velmora Vault:"
                font.pixelSize: VelmoraTheme.typeScale.label
                color: VelmoraTheme.colors.grey
            }
            Label {
                objectName: "vaultSummary"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideLeft
                text: summary.storage.vaultTrackCount + " pistas (" + summary.storage.formattedVaultSize + ")"
                font.pixelSize: VelmoraTheme.typeScale.label
                font.weight: Font.Medium
                color: VelmoraTheme.colors.vault
            }
        }
        RowLayout {
            Label {
                text: "En Dispositivo:"
                font.pixelSize: VelmoraTheme.typeScale.label
                color: VelmoraTheme.colors.grey
            }
            Label {
                objectName: "deviceSummary"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: summary.storage.deviceTrackCount + " pistas"
                font.pixelSize: VelmoraTheme.typeScale.label
                font.weight: Font.Medium
                color: VelmoraTheme.colors.device
            }
        }
    }
}
