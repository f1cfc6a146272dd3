import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// A switch with its title and a one-line description; flipping it asks the
// owner to flip the setting, which the switch then shows.
RowLayout {
    id: tile

    required property string title
    required property string description
    required property bool checked
    property color accent: VelmoraTheme.colors.cyan

    signal toggled

    spacing: VelmoraTheme.spacing.md

    ColumnLayout {
        Layout.fillWidth: true
        spacing: VelmoraTheme.spacing.hair

        Label {
            Layout.fillWidth: true
            text: tile.title
            color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
            font.pixelSize: VelmoraTheme.typeScale.body
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Label {
            Layout.fillWidth: true
            text: tile.description
            color: VelmoraTheme.colors.grey
            font.pixelSize: VelmoraTheme.typeScale.caption
            elide: Text.ElideRight
        }
    }

    Switch {
        checked: tile.checked
        Material.accent: tile.accent
        onToggled: tile.toggled()
        Accessible.name: tile.title
    }
}
