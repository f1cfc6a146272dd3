import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The program's own storage: how many tracks it holds and how much room they
// take, where it lives (selectable, to copy), and importing and exporting.
ThemedCard {
    id: card

    required property StorageActions actions

    readonly property var storage: AppScope.controller ? AppScope.controller.storage : null
    readonly property color accent: VelmoraTheme.colors.vault

    implicitHeight: content.implicitHeight + 40
    border.color: Qt.rgba(accent.r, accent.g, accent.b, 0.30)

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        StorageCardHeader {
            Layout.fillWidth: true
            iconName: "shield"
            accent: card.accent
            title: "1. Almacenamiento Propio (Velmora Vault)"
            subtitle: "Bóveda interna aislada para descargas de YouTube HQ y copias offline"
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            StorageMetricColumn {
                objectName: "vaultTrackMetric"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Canciones en Vault"
                value: card.storage ? String(card.storage.vaultTrackCount) : "0"
                valueColor: card.accent
            }
            StorageMetricColumn {
                objectName: "vaultSizeMetric"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Espacio Utilizado"
                value: card.storage ? card.storage.formattedVaultSize : ""
                valueColor: VelmoraTheme.colors.cyan
            }
        }

        TextEdit {
            objectName: "vaultPathText"
            Layout.fillWidth: true
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            text: "Ruta del Vault: " + (card.storage ? card.storage.vaultPath : "")
            font.pixelSize: 12
            color: VelmoraTheme.colors.grey
            selectionColor: Qt.rgba(0, 0xE5 / 255, 1, 0.35)
            selectedTextColor: "#FFFFFF"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Flow {
            Layout.fillWidth: true
            spacing: 10

            ActionButton {
                text: "Importar copia al Vault"
                iconName: "file_download"
                accent: card.accent
                enabled: card.storage !== null && !card.storage.isScanningDevice
                onClicked: card.actions.importCopyIntoVault()
            }
            ActionButton {
                text: "Exportar / Respaldar Vault"
                iconName: "backup"
                tonal: true
                accent: card.accent
                // A running scan does not stop an export.
                enabled: card.storage !== null && card.storage.vaultTrackCount > 0
                onClicked: card.actions.exportVaultBackup()
            }
        }
    }
}
