pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The user's own folders and files, indexed where they are: how many tracks
// and folders, linking a folder or loose files, rescanning, and the folders
// watched, and whether indexing reads what the files' tags say. While a scan
// runs it shows how many files it has stored so far.
ThemedCard {
    id: card

    required property StorageActions actions

    readonly property StorageState storage: AppScope.controller.storage
    readonly property color accent: VelmoraTheme.colors.device
    readonly property bool isScanning: storage.isScanningDevice

    implicitHeight: content.implicitHeight + 40
    border.color: VelmoraTheme.tint(accent, 0.30)

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: VelmoraTheme.spacing.xl
        spacing: VelmoraTheme.spacing.lg

        StorageCardHeader {
            Layout.fillWidth: true
            iconName: "folder_special"
            accent: card.accent
            title: "2. Almacenamiento del Dispositivo"
            subtitle: "Se alimenta de las carpetas y archivos de música de tu PC o teléfono sin duplicarlos"
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: VelmoraTheme.spacing.md
            StorageMetricColumn {
                objectName: "deviceTrackMetric"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Canciones del Dispositivo"
                value: String(card.storage.deviceTrackCount)
                valueColor: card.accent
            }
            StorageMetricColumn {
                objectName: "watchedFolderMetric"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Carpetas Vigiladas"
                value: String(card.storage.watchedFolders.length)
                valueColor: VelmoraTheme.colors.violet
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: 10

            ActionButton {
                text: "Vincular Carpeta de Música"
                iconName: "create_new_folder"
                filled: true
                accent: card.accent
                filledContentColor: VelmoraTheme.colors.black
                enabled: !card.isScanning
                onClicked: card.actions.linkMusicFolder()
            }
            ActionButton {
                text: "Seleccionar Archivos Sueltos"
                iconName: "audio_file"
                accent: card.accent
                enabled: !card.isScanning
                onClicked: card.actions.linkLooseFiles()
            }
            IconButton {
                iconName: "refresh"
                iconColor: card.accent
                tooltip: "Re-escanear carpetas del dispositivo"
                enabled: !card.isScanning
                onClicked: card.actions.rescanDeviceFolders()
            }
        }

        // Changed only between scans, so that one scan never mixes both kinds of record.
        Switch {
            id: readFileTagsSwitch
            objectName: "readFileTagsSwitch"
            Layout.fillWidth: true
            text: "Leer etiquetas y carátulas de los archivos"
            checked: card.storage.readFileTags
            enabled: !card.isScanning
            font.pixelSize: VelmoraTheme.typeScale.body
            Material.accent: card.accent
            onToggled: card.storage.setReadFileTags(checked)
            Accessible.name: text
        }

        RowLayout {
            objectName: "scanProgress"
            Layout.fillWidth: true
            visible: card.isScanning
            spacing: 10

            BusyIndicator {
                implicitWidth: 24
                implicitHeight: 24
                running: card.isScanning
                Material.accent: card.accent
            }
            Label {
                id: scanProgressText
                objectName: "scanProgressText"
                Layout.fillWidth: true
                text: "Escaneando: " + card.storage.scanIndexedCount + " archivos indexados hasta ahora..."
                wrapMode: Text.Wrap
                font.pixelSize: VelmoraTheme.typeScale.body
                color: card.accent
            }

            Accessible.role: Accessible.ProgressBar
            Accessible.name: scanProgressText.text
        }

        ColumnLayout {
            objectName: "watchedFolderBlock"
            Layout.fillWidth: true
            visible: card.storage.watchedFolders.length > 0
            spacing: VelmoraTheme.spacing.xxs

            Label {
                text: "Carpetas del dispositivo conectadas:"
                font.pixelSize: VelmoraTheme.typeScale.body
                font.weight: Font.DemiBold
                color: VelmoraTheme.colors.white
            }
            Repeater {
                model: card.storage.watchedFolders
                delegate: RowLayout {
                    id: folderLine
                    required property string modelData
                    Layout.fillWidth: true
                    spacing: VelmoraTheme.spacing.sm

                    MaterialIcon {
                        name: "folder"
                        size: 18
                        color: card.accent
                    }
                    Label {
                        Layout.fillWidth: true
                        text: folderLine.modelData
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: VelmoraTheme.typeScale.label
                        color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
                    }
                    // Not held back by a running scan, and without confirmation.
                    IconButton {
                        iconName: "close"
                        iconSize: 16
                        iconColor: VelmoraTheme.colors.grey
                        tooltip: "Quitar carpeta " + folderLine.modelData
                        onClicked: card.actions.removeWatchedFolder(folderLine.modelData)
                    }
                }
            }
        }
    }
}
