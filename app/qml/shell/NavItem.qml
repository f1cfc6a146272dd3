import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// One entry of the sidebar: icon, label and at most one badge. A text badge
// wins over a count; a count of 0 shows none.
AbstractButton {
    id: entry

    required property string iconName
    required property int index
    required property string label
    property int badgeCount: 0
    property string badgeText: ""
    property bool selected: false

    readonly property bool showsTextBadge: badgeText.length > 0
    readonly property bool showsCountBadge: !showsTextBadge && badgeCount > 0

    implicitHeight: 46
    hoverEnabled: true
    leftPadding: 14
    rightPadding: 12

    background: Rectangle {
        radius: VelmoraTheme.radii.lg
        color: entry.hovered ? VelmoraTheme.tint(VelmoraTheme.colors.white, 0.04) : "transparent"

        Rectangle {
            anchors.fill: parent
            visible: entry.selected
            radius: parent.radius
            border.width: 1
            border.color: VelmoraTheme.colors.cyan
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop {
                    position: 0
                    color: VelmoraTheme.tint(VelmoraTheme.colors.violet, 0.35)
                }
                GradientStop {
                    position: 1
                    color: VelmoraTheme.tint(VelmoraTheme.colors.cyan, 0.12)
                }
            }
        }
    }

    contentItem: RowLayout {
        spacing: 10

        MaterialIcon {
            name: entry.iconName
            size: 22
            color: entry.selected ? VelmoraTheme.colors.cyan : VelmoraTheme.colors.grey
        }
        Label {
            Layout.fillWidth: true
            text: entry.label
            elide: Text.ElideRight
            font.pixelSize: VelmoraTheme.typeScale.body
            font.weight: entry.selected ? Font.Bold : Font.Normal
            color: entry.selected ? VelmoraTheme.colors.white : VelmoraTheme.colors.grey
        }
        Label {
            objectName: "navBadge"
            visible: entry.showsTextBadge || entry.showsCountBadge
            text: entry.showsTextBadge ? entry.badgeText : String(entry.badgeCount)
            font.pixelSize: VelmoraTheme.typeScale.caption
            font.weight: Font.Bold
            color: entry.showsTextBadge ? VelmoraTheme.colors.cyan : VelmoraTheme.colors.white
            leftPadding: 6
            rightPadding: 6
            topPadding: 2
            bottomPadding: 2
            background: Rectangle {
                radius: height / 2
                color: entry.showsTextBadge ? VelmoraTheme.tint(VelmoraTheme.colors.cyan, 0.14) : VelmoraTheme.colors.violet
                border.width: entry.showsTextBadge ? 1 : 0
                border.color: VelmoraTheme.tint(VelmoraTheme.colors.cyan, 0.5)
            }
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
}
