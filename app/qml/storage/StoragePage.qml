pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The storage center: the vault and the device side by side (or stacked),
// and the downloads into the vault below them, in one scrolling column.
Flickable {
    id: page

    // Side by side only in the wide layout, and not beside the video stage.
    required property bool isWideLayout
    required property StorageActions actions

    readonly property DownloadsState downloads: AppScope.controller.downloads
    readonly property RecordListModel tasks: downloads.tasks

    contentWidth: width
    contentHeight: column.implicitHeight + 40
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        x: 20
        y: 20
        width: page.width - 40
        spacing: 18

        ColumnLayout {
            Layout.fillWidth: true
            spacing: VelmoraTheme.spacing.xxs
            Label {
                Layout.fillWidth: true
                text: "Centro de Almacenamiento Dual"
                wrapMode: Text.Wrap
                font.pixelSize: VelmoraTheme.typeScale.display
                font.weight: Font.Bold
                color: VelmoraTheme.colors.white
            }
            Label {
                Layout.fillWidth: true
                text: "Gestiona el almacenamiento interno aislado de la app (Velmora Vault) y las carpetas de música de tu dispositivo."
                wrapMode: Text.Wrap
                font.pixelSize: VelmoraTheme.typeScale.body
                color: VelmoraTheme.colors.grey
            }
        }

        GridLayout {
            objectName: "storageCards"
            Layout.fillWidth: true
            columns: page.isWideLayout ? 2 : 1
            columnSpacing: 18
            rowSpacing: 18

            VaultStorageCard {
                objectName: "vaultCard"
                actions: page.actions
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
            }
            DeviceStorageCard {
                objectName: "deviceCard"
                actions: page.actions
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
            }
        }

        Label {
            Layout.fillWidth: true
            Layout.topMargin: VelmoraTheme.spacing.xs
            text: "Cola de Descargas HQ (YouTube → Velmora Vault)"
            wrapMode: Text.Wrap
            font.pixelSize: VelmoraTheme.typeScale.titleLarge
            font.weight: Font.Bold
            color: VelmoraTheme.colors.white
        }

        Repeater {
            model: page.tasks
            delegate: DownloadTaskLine {
                required property var record
                Layout.fillWidth: true
                task: record
            }
        }

        ThemedCard {
            objectName: "noDownloads"
            Layout.fillWidth: true
            visible: page.tasks.count === 0
            implicitHeight: emptyText.implicitHeight + 40

            Label {
                id: emptyText
                anchors.fill: parent
                anchors.margins: VelmoraTheme.spacing.xl
                text: "No hay descargas activas en este momento. Las canciones que descargues de YouTube aparecerán aquí con su barra de progreso y bitrate."
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: VelmoraTheme.typeScale.body
                color: VelmoraTheme.colors.grey
            }
        }
    }
}
