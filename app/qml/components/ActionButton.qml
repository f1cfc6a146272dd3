import QtQuick
import QtQuick.Controls.Material
import Velmora

// A button with an icon and a text in an accent colour (violet unless told):
// outlined, filled with the accent, or tonal (the accent faintly behind it).
Button {
    id: control

    property string iconName
    property bool filled: false
    property bool tonal: false
    property color accent: VelmoraTheme.colors.violet
    // The content of a filled button, on the accent.
    property color filledContentColor: VelmoraTheme.colors.onAccent

    readonly property color contentColor: filled ? filledContentColor : accent

    font.capitalization: Font.MixedCase
    font.weight: Font.DemiBold
    leftPadding: 18
    rightPadding: 18
    opacity: enabled ? 1 : 0.38

    contentItem: Row {
        spacing: VelmoraTheme.spacing.sm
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
        color: control.filled ? control.accent : control.tonal ? VelmoraTheme.tint(control.accent, 0.18) : "transparent"
        border.width: control.filled || control.tonal ? 0 : 1
        border.color: VelmoraTheme.tint(control.accent, 0.8)

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: VelmoraTheme.colors.white
            opacity: control.pressed ? 0.12 : control.hovered ? 0.06 : 0
        }
    }

    Accessible.name: text
}
