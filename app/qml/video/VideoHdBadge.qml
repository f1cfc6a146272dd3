import QtQuick
import QtQuick.Controls.Material
import Velmora

// The small "VIDEO HD" label of the stage's header.
Label {
    text: "VIDEO HD"
    leftPadding: 8
    rightPadding: 8
    topPadding: 3
    bottomPadding: 3
    font.pixelSize: 10
    font.weight: Font.Bold
    font.letterSpacing: 0.8
    color: VelmoraTheme.colors.cyan
    background: Rectangle {
        radius: 6
        color: Qt.rgba(0, 229 / 255, 1, 0.12)
        border.width: 1
        border.color: Qt.rgba(0, 229 / 255, 1, 0.5)
    }
}
