import QtQuick
import QtQuick.Controls.Material
import Velmora

// A flat text button, optionally led by an icon; the text keeps its case.
Button {
    id: control

    property string iconName
    property color color: VelmoraTheme.darkTheme.colorScheme.primary

    flat: true
    font.capitalization: Font.MixedCase
    Material.foreground: color

    contentItem: Row {
        spacing: VelmoraTheme.spacing.sm

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.iconName.length > 0
            name: control.iconName
            size: 18
            color: control.color
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: control.color
        }
    }

    Accessible.name: text
}
