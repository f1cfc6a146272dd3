import QtQuick
import QtQuick.Controls.Material
import Velmora

// A Material chip: an optional leading icon and a label, filled when selected,
// outlined otherwise. With `showCheckmark` a selected chip leads with a check.
AbstractButton {
    id: control

    property bool selected: false
    property bool showCheckmark: false
    property string iconName
    property color iconColor: selected ? VelmoraTheme.darkTheme.chip.selectedContent : VelmoraTheme.darkTheme.chip.content
    property color selectedColor: VelmoraTheme.darkTheme.chip.selectedBackground
    property color labelColor: selected ? VelmoraTheme.darkTheme.chip.selectedContent : VelmoraTheme.darkTheme.chip.content

    readonly property string leadingIcon: selected && showCheckmark ? "check" : iconName

    implicitHeight: VelmoraTheme.darkTheme.chip.height
    implicitWidth: leftPadding + contentItem.implicitWidth + rightPadding
    leftPadding: leadingIcon.length > 0 ? VelmoraTheme.spacing.sm : VelmoraTheme.spacing.lg
    rightPadding: VelmoraTheme.spacing.lg
    font.weight: selected && showCheckmark ? Font.Bold : Font.Medium
    font.pixelSize: VelmoraTheme.typeScale.bodyLarge
    hoverEnabled: true

    contentItem: Row {
        spacing: VelmoraTheme.spacing.sm

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.leadingIcon.length > 0
            name: control.leadingIcon
            size: 18
            color: control.iconColor
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: control.labelColor
        }
    }

    background: Rectangle {
        radius: VelmoraTheme.darkTheme.chip.radius
        color: control.selected ? control.selectedColor : VelmoraTheme.darkTheme.chip.background
        border.width: control.selected ? 0 : 1
        border.color: VelmoraTheme.darkTheme.chip.borderColor

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.labelColor
            opacity: control.pressed ? 0.12 : control.hovered ? 0.08 : 0
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selected
}
