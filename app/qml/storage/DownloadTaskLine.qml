import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// One download into the vault: what it is, in which format, how far it got.
ThemedCard {
    id: line

    required property var task

    readonly property bool isCompleted: task.status === VelmoraEnums.DownloadStatus.Completed
    readonly property bool isFailed: task.status === VelmoraEnums.DownloadStatus.Failed
    readonly property color barColor: isFailed ? VelmoraTheme.colors.red : VelmoraTheme.colors.vault
    readonly property string statusText: {
        if (isCompleted)
            return "Completado y guardado en Velmora Vault (100%)";
        if (isFailed)
            return task.errorMessage.length > 0 ? task.errorMessage : "Error";
        return "Descargando " + roundHalfAwayFromZero(task.progress * 100) + "%...";
    }

    function roundHalfAwayFromZero(value) {
        return Math.sign(value) * Math.round(Math.abs(value));
    }

    implicitHeight: content.implicitHeight + 28
    radius: VelmoraTheme.radii.tile

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 14
        spacing: VelmoraTheme.spacing.sm

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Label {
                Layout.fillWidth: true
                text: line.task.title + " — " + line.task.artist
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: VelmoraTheme.typeScale.bodyLarge
                font.weight: Font.DemiBold
                color: VelmoraTheme.colors.white
            }
            Label {
                text: line.task.formatLabel + " • " + line.task.bitrateKbps + "kbps"
                font.pixelSize: VelmoraTheme.typeScale.label
                font.weight: Font.Medium
                color: VelmoraTheme.colors.cyan
            }
        }

        Rectangle {
            objectName: "downloadBar"
            Layout.fillWidth: true
            implicitHeight: 6
            radius: VelmoraTheme.radii.tick
            color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.10)

            Rectangle {
                width: parent.width * Math.max(0, Math.min(1, line.task.progress))
                height: parent.height
                radius: parent.radius
                color: line.barColor
            }
        }

        Label {
            objectName: "downloadStatus"
            Layout.fillWidth: true
            text: line.statusText
            wrapMode: Text.Wrap
            font.pixelSize: VelmoraTheme.typeScale.label
            color: line.isFailed ? VelmoraTheme.colors.red : line.isCompleted ? VelmoraTheme.colors.vault : VelmoraTheme.colors.grey
        }
    }

    Accessible.role: Accessible.ProgressBar
    Accessible.name: task.title + ": " + statusText
}
