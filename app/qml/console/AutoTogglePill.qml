import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// One effect switch of the automatic console: a pill with a title, a one-line
// description and an icon that becomes a check mark while the effect is on
// (_buildAutoTogglePill). A tap asks for the effect to flip.
AbstractButton {
    id: pill

    required property string title
    required property string description
    required property string iconName
    required property bool active
    property color accent: VelmoraTheme.colors.cyan

    implicitWidth: 236
    implicitHeight: 58
    padding: 10
    hoverEnabled: true

    contentItem: RowLayout {
        spacing: 10

        MaterialIcon {
            name: pill.active ? "check_circle" : pill.iconName
            size: 22
            color: pill.active ? pill.accent : VelmoraTheme.colors.grey
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: VelmoraTheme.spacing.hair

            Label {
                Layout.fillWidth: true
                text: pill.title
                color: pill.active ? VelmoraTheme.darkTheme.colorScheme.surfaceContent : VelmoraTheme.colors.grey
                font.pixelSize: VelmoraTheme.typeScale.label
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: pill.description
                color: VelmoraTheme.colors.grey
                font.pixelSize: VelmoraTheme.typeScale.tiny
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }

    background: Rectangle {
        radius: VelmoraTheme.radii.tile
        color: pill.active ? VelmoraTheme.tint(pill.accent, 0.14) : VelmoraTheme.tint(VelmoraTheme.colors.white, pill.hovered ? 0.07 : 0.04)
        border.width: 1
        border.color: pill.active ? VelmoraTheme.tint(pill.accent, 0.6) : VelmoraTheme.tint(VelmoraTheme.colors.white, 0.1)
    }

    Accessible.role: Accessible.CheckBox
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: active
}
