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

    spacing: 12

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2

        Label {
            Layout.fillWidth: true
            text: tile.title
            color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
            font.pixelSize: 13
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Label {
            Layout.fillWidth: true
            text: tile.description
            color: VelmoraTheme.colors.grey
            font.pixelSize: 11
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
