import QtQuick
import QtQuick.Controls.Material
import Velmora

// Darkens the picture while a stream or track is being opened.
Rectangle {
    color: VelmoraTheme.tint(VelmoraTheme.colors.scrim, 0.55)

    Column {
        anchors.centerIn: parent
        spacing: 14

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: parent.visible
            Material.accent: VelmoraTheme.colors.cyan
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Cargando stream de video HD..."
            font.pixelSize: VelmoraTheme.typeScale.bodyLarge
            color: VelmoraTheme.colors.onAccent
        }
    }

    // Holds the pointer, so the picture's controls beneath cannot be reached.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
    }
}
