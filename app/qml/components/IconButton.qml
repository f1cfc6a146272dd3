import QtQuick
import QtQuick.Controls.Material
import Velmora

// A round button showing one Material icon; its tooltip is also its name for
// screen readers and tests.
ToolButton {
    id: control

    property string iconName
    property string tooltip
    property color iconColor: VelmoraTheme.darkTheme.colorScheme.surfaceContent
    property real iconSize: 24

    contentItem: MaterialIcon {
        name: control.iconName
        size: control.iconSize
        color: control.iconColor
        opacity: control.enabled ? 1 : 0.38
    }

    ToolTip.text: tooltip
    ToolTip.visible: hovered && tooltip.length > 0
    ToolTip.delay: 500
    Accessible.name: tooltip
}
