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

    readonly property var downloads: AppScope.controller ? AppScope.controller.downloads : null
    readonly property var tasks: downloads ? downloads.tasks : null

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
            spacing: 4
            Label {
                Layout.fillWidth: true
                text: "Centro de Almacenamiento Dual"
                wrapMode: Text.Wrap
                font.pixelSize: 24
                font.weight: Font.Bold
                color: "#FFFFFF"
            }
            Label {
                Layout.fillWidth: true
                text: "Gestiona el almacenamiento interno aislado de la app (Velmora Vault) y las carpetas de música de tu dispositivo."
                wrapMode: Text.Wrap
                font.pixelSize: 13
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
            Layout.topMargin: 6
            text: "Cola de Descargas HQ (YouTube → Velmora Vault)"
            wrapMode: Text.Wrap
            font.pixelSize: 18
            font.weight: Font.Bold
            color: "#FFFFFF"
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
            visible: !page.tasks || page.tasks.count === 0
            implicitHeight: emptyText.implicitHeight + 40

            Label {
                id: emptyText
                anchors.fill: parent
                anchors.margins: 20
                text: "No hay descargas activas en este momento. Las canciones que descargues de YouTube aparecerán aquí con su barra de progreso y bitrate."
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 13
                color: VelmoraTheme.colors.grey
            }
        }
    }
}
