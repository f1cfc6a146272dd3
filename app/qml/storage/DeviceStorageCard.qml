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

    readonly property var storage: AppScope.controller ? AppScope.controller.storage : null
    readonly property color accent: VelmoraTheme.colors.device
    readonly property bool isScanning: storage !== null && storage.isScanningDevice
    readonly property var watchedFolders: storage ? storage.watchedFolders : []

    implicitHeight: content.implicitHeight + 40
    border.color: Qt.rgba(accent.r, accent.g, accent.b, 0.30)

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        StorageCardHeader {
            Layout.fillWidth: true
            iconName: "folder_special"
            accent: card.accent
            title: "2. Almacenamiento del Dispositivo"
            subtitle: "Se alimenta de las carpetas y archivos de música de tu PC o teléfono sin duplicarlos"
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            StorageMetricColumn {
                objectName: "deviceTrackMetric"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Canciones del Dispositivo"
                value: card.storage ? String(card.storage.deviceTrackCount) : "0"
                valueColor: card.accent
            }
            StorageMetricColumn {
                objectName: "watchedFolderMetric"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Carpetas Vigiladas"
                value: String(card.watchedFolders.length)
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
                filledContentColor: "#000000"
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
            checked: card.storage !== null && card.storage.readFileTags
            enabled: !card.isScanning
            font.pixelSize: 13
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
                text: "Escaneando: " + (card.storage ? card.storage.scanIndexedCount : 0) + " archivos indexados hasta ahora..."
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: card.accent
            }

            Accessible.role: Accessible.ProgressBar
            Accessible.name: scanProgressText.text
        }

        ColumnLayout {
            objectName: "watchedFolderBlock"
            Layout.fillWidth: true
            visible: card.watchedFolders.length > 0
            spacing: 4

            Label {
                text: "Carpetas del dispositivo conectadas:"
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: "#FFFFFF"
            }
            Repeater {
                model: card.watchedFolders
                delegate: RowLayout {
                    id: folderLine
                    required property string modelData
                    Layout.fillWidth: true
                    spacing: 8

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
                        font.pixelSize: 12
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
