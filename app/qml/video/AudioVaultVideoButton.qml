import QtQuick
import QtQuick.Controls.Material
import Velmora

// Offered over the picture of a track kept as audio: a tap switches it to the
// stream with picture.
AbstractButton {
    id: control

    text: "Audio Vault. Toca para ver Video HD"
    leftPadding: 12
    rightPadding: 14
    topPadding: 8
    bottomPadding: 8
    font.pixelSize: 13
    font.weight: Font.DemiBold

    contentItem: Row {
        spacing: 8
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
            color: "#FFFFFF"
        }
    }

    background: Rectangle {
        radius: height / 2
        color: Qt.rgba(0, 0, 0, control.pressed ? 0.85 : control.hovered ? 0.75 : 0.65)
        border.width: 1
        border.color: Qt.rgba(0, 229 / 255, 1, 0.6)
    }

    Accessible.role: Accessible.Button
    Accessible.name: text
}
