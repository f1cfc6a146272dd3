import QtQuick
import QtQuick.Controls.Material
import Velmora

// The small "VIDEO HD" label of the stage's header.
Label {
    text: "VIDEO HD"
    leftPadding: VelmoraTheme.spacing.sm
    rightPadding: VelmoraTheme.spacing.sm
    topPadding: 3
    bottomPadding: 3
    font.pixelSize: VelmoraTheme.typeScale.tiny
    font.weight: Font.Bold
    font.letterSpacing: 0.8
    color: VelmoraTheme.colors.cyan
    background: Rectangle {
        radius: VelmoraTheme.radii.sm
        color: VelmoraTheme.tint(VelmoraTheme.colors.cyan, 0.12)
        border.width: 1
        border.color: VelmoraTheme.tint(VelmoraTheme.colors.cyan, 0.5)
    }
}
