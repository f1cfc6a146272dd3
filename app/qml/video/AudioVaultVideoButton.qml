import QtQuick
import QtQuick.Controls.Material
import Velmora

// Offered over the picture of a track kept as audio: a tap switches it to the
// stream with picture.
AbstractButton {
    id: control

    text: "Audio Vault. Toca para ver Video HD"
    leftPadding: VelmoraTheme.spacing.md
    rightPadding: 14
    topPadding: VelmoraTheme.spacing.sm
    bottomPadding: VelmoraTheme.spacing.sm
    font.pixelSize: VelmoraTheme.typeScale.body
    font.weight: Font.DemiBold

    contentItem: Row {
        spacing: VelmoraTheme.spacing.sm
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "hd"
            size: 20
            color: VelmoraTheme.colors.cyan
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: VelmoraTheme.colors.onAccent
        }
    }

    background: Rectangle {
        radius: height / 2
        color: VelmoraTheme.tint(VelmoraTheme.colors.scrim, control.pressed ? 0.85 : control.hovered ? 0.75 : 0.65)
        border.width: 1
        border.color: VelmoraTheme.tint(VelmoraTheme.colors.cyan, 0.6)
    }

    Accessible.role: Accessible.Button
    Accessible.name: text
}
