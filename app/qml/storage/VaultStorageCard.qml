import QtQuick
import QtQuick.Layouts
import Velmora

// The program's own storage: how many tracks it holds and how much room they
// take, where it lives (selectable, to copy), and importing and exporting.
ThemedCard {
    id: card

    required property StorageActions actions

    readonly property StorageState storage: AppScope.controller.storage
    readonly property color accent: VelmoraTheme.colors.vault

    implicitHeight: content.implicitHeight + 40
    border.color: VelmoraTheme.tint(accent, 0.30)

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: VelmoraTheme.spacing.xl
        spacing: VelmoraTheme.spacing.lg

        StorageCardHeader {
            Layout.fillWidth: true
            iconName: "shield"
            accent: card.accent
            title: "1. Almacenamiento Propio (Velmora Vault)"
            subtitle: "Bóveda interna aislada para descargas de YouTube HQ y copias offline"
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: VelmoraTheme.spacing.md
            StorageMetricColumn {
                objectName: "vaultTrackMetric"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Canciones en Vault"
                value: String(card.storage.vaultTrackCount)
                valueColor: card.accent
            }
            StorageMetricColumn {
                objectName: "vaultSizeMetric"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Espacio Utilizado"
                value: card.storage.formattedVaultSize
                valueColor: VelmoraTheme.colors.cyan
            }
        }

        TextEdit {
            objectName: "vaultPathText"
            Layout.fillWidth: true
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            text: "Ruta del Vault: " + card.storage.vaultPath
            font.pixelSize: VelmoraTheme.typeScale.label
            color: VelmoraTheme.colors.grey
            selectionColor: VelmoraTheme.tint(VelmoraTheme.colors.cyan, 0.35)
            selectedTextColor: VelmoraTheme.colors.onAccent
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
                enabled: !card.storage.isScanningDevice
                onClicked: card.actions.importCopyIntoVault()
            }
            ActionButton {
                text: "Exportar / Respaldar Vault"
                iconName: "backup"
                tonal: true
                accent: card.accent
                // A running scan does not stop an export.
                enabled: card.storage.vaultTrackCount > 0
                onClicked: card.actions.exportVaultBackup()
            }
        }
    }
}
