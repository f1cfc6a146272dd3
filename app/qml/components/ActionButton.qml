import QtQuick
import QtQuick.Controls.Material
import Velmora

// A button with an icon and a text: outlined in its accent (violet unless
// told otherwise), or filled with it.
Button {
    id: control

    property string iconName
    property bool filled: false
    property color accent: VelmoraTheme.colors.violet

    readonly property color contentColor: filled ? "#FFFFFF" : accent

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
        color: control.filled ? control.accent : "transparent"
        border.width: control.filled ? 0 : 1
        border.color: Qt.rgba(control.accent.r, control.accent.g, control.accent.b, 0.8)

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "#FFFFFF"
            opacity: control.pressed ? 0.12 : control.hovered ? 0.06 : 0
        }
    }

    Accessible.name: text
}
