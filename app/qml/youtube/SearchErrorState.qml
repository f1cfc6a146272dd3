import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// What the explore page shows when a search failed: the error, why yt-dlp
// could not be used when that is known, and a retry.
ColumnLayout {
    id: failure

    required property string error
    // Why yt-dlp could not be used, when that was the program's fault; empty otherwise.
    required property string notice

    signal retryRequested

    spacing: VelmoraTheme.spacing.md

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 72
        implicitHeight: 72
        radius: VelmoraTheme.radii.round
        color: VelmoraTheme.tint(VelmoraTheme.colors.red, 0.12)
        MaterialIcon {
            anchors.centerIn: parent
            name: "cloud_off"
            size: 36
            color: VelmoraTheme.colors.red
        }
    }
    Label {
        objectName: "searchErrorText"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: failure.error
        font.pixelSize: VelmoraTheme.typeScale.subtitle
        font.weight: Font.DemiBold
        color: VelmoraTheme.colors.red
    }
    Label {
        objectName: "searchNoticeText"
        Layout.fillWidth: true
        visible: failure.notice.length > 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: failure.notice
        font.pixelSize: VelmoraTheme.typeScale.body
        color: VelmoraTheme.colors.device
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Comprueba tu conexión o intenta buscar otra canción."
        font.pixelSize: VelmoraTheme.typeScale.body
        color: VelmoraTheme.colors.grey
    }
    ActionButton {
        Layout.alignment: Qt.AlignHCenter
        text: "Reintentar búsqueda"
        iconName: "refresh"
        onClicked: failure.retryRequested()
    }
}
