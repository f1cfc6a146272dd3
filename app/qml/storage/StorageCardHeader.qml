import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The top of a storage card: its icon in the card's accent, title and line.
RowLayout {
    id: header

    required property string iconName
    required property color accent
    required property string title
    required property string subtitle

    spacing: 12

    Rectangle {
        Layout.alignment: Qt.AlignTop
        implicitWidth: 44
        implicitHeight: 44
        radius: 12
        color: Qt.rgba(header.accent.r, header.accent.g, header.accent.b, 0.15)

        MaterialIcon {
            anchors.centerIn: parent
            name: header.iconName
            size: 24
            color: header.accent
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2

        Label {
            Layout.fillWidth: true
            text: header.title
            wrapMode: Text.Wrap
            font.pixelSize: 16
            font.weight: Font.Bold
            color: "#FFFFFF"
        }
        Label {
            Layout.fillWidth: true
            text: header.subtitle
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: VelmoraTheme.colors.grey
        }
    }
}
