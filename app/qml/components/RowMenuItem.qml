import QtQuick
import QtQuick.Controls.Material
import Velmora

// An entry of a row's menu: a Material icon and a text, both in `color`.
MenuItem {
    id: entry

    property string iconName
    property color color: VelmoraTheme.darkTheme.colorScheme.surfaceContent

    contentItem: Row {
        leftPadding: VelmoraTheme.spacing.xxs
        spacing: 14

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: entry.iconName
            size: 20
            color: entry.color
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: entry.text
            font.pixelSize: VelmoraTheme.typeScale.bodyLarge
            color: entry.color
        }
    }

    Accessible.name: text
}
