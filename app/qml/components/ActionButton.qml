import QtQuick
import QtQuick.Controls.Material
import Velmora

// A button with an icon and a text: outlined in violet, or filled with violet.
Button {
    id: control

    property string iconName
    property bool filled: false

    readonly property color contentColor: filled ? "#FFFFFF" : VelmoraTheme.colors.violet

    font.capitalization: Font.MixedCase
    font.weight: Font.DemiBold
    leftPadding: 18
    rightPadding: 18

    contentItem: Row {
        spacing: 8
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.iconName.length > 0
            name: control.iconName
            size: 18
            color: control.contentColor
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: control.contentColor
        }
    }

    background: Rectangle {
        implicitHeight: 40
        radius: height / 2
        color: control.filled ? VelmoraTheme.colors.violet : "transparent"
        border.width: control.filled ? 0 : 1
        border.color: Qt.rgba(0x7C / 255, 0x4D / 255, 1, 0.8)

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "#FFFFFF"
            opacity: control.pressed ? 0.12 : control.hovered ? 0.06 : 0
        }
    }

    Accessible.name: text
}
