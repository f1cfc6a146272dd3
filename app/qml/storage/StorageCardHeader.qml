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

    spacing: VelmoraTheme.spacing.md

    Rectangle {
        Layout.alignment: Qt.AlignTop
        implicitWidth: 44
        implicitHeight: 44
        radius: VelmoraTheme.radii.lg
        color: VelmoraTheme.tint(header.accent, 0.15)

        MaterialIcon {
            anchors.centerIn: parent
            name: header.iconName
            size: 24
            color: header.accent
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: VelmoraTheme.spacing.hair

        Label {
            Layout.fillWidth: true
            text: header.title
            wrapMode: Text.Wrap
            font.pixelSize: VelmoraTheme.typeScale.title
            font.weight: Font.Bold
            color: VelmoraTheme.colors.white
        }
        Label {
            Layout.fillWidth: true
            text: header.subtitle
            wrapMode: Text.Wrap
            font.pixelSize: VelmoraTheme.typeScale.label
            color: VelmoraTheme.colors.grey
        }
    }
}
