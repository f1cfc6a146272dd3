import QtQuick
import QtQuick.Controls.Material
import Velmora

// A row's vault action: a check when the track is saved, the download's
// progress while it runs, otherwise the button that starts one (a failed
// download makes it available again).
Item {
    id: action

    required property bool saved
    // The row's download task, or null.
    required property var task

    signal downloadRequested

    readonly property string mode: saved ? "saved"
                                         : task && task.status === VelmoraEnums.DownloadStatus.Downloading ? "downloading" : "available"

    implicitWidth: 36
    implicitHeight: 36

    Item {
        objectName: "vaultSaved"
        anchors.fill: parent
        visible: action.mode === "saved"

        MaterialIcon {
            anchors.centerIn: parent
            name: "download_done"
            size: 22
            color: VelmoraTheme.colors.vault
        }
        HoverHandler {
            id: savedHover
        }
        ToolTip.visible: savedHover.hovered
        ToolTip.text: Accessible.name
        ToolTip.delay: 500
        Accessible.role: Accessible.StaticText
        Accessible.name: "Guardado en Velmora Vault (Offline HQ)"
    }

    ProgressRing {
        objectName: "vaultProgress"
        anchors.centerIn: parent
        visible: action.mode === "downloading"
        progress: action.task ? action.task.progress : 0
        Accessible.role: Accessible.ProgressBar
        Accessible.name: String(percent)
    }

    IconButton {
        anchors.centerIn: parent
        visible: action.mode === "available"
        iconName: "download_for_offline"
        iconColor: VelmoraTheme.colors.cyan
        tooltip: "Descargar audio HQ en Velmora Vault"
        onClicked: action.downloadRequested()
    }
}
