import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The playback error across the window's top. It has no close control: it
// goes when the controller clears the error.
Rectangle {
    id: strip

    required property string message

    implicitHeight: row.implicitHeight + 16
    color: Qt.rgba(1, 0x3D / 255, 0x71 / 255, 0.20)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 10

        MaterialIcon {
            name: "error_outline"
            size: 20
            color: VelmoraTheme.colors.red
        }
        Label {
            Layout.fillWidth: true
            text: strip.message
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: "#FFFFFF"
        }
    }

    Accessible.role: Accessible.AlertMessage
    Accessible.name: message
}
