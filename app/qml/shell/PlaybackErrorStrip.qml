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
    color: VelmoraTheme.tint(VelmoraTheme.colors.red, 0.20)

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
            font.pixelSize: VelmoraTheme.typeScale.body
            color: VelmoraTheme.colors.white
        }
    }

    Accessible.role: Accessible.AlertMessage
    Accessible.name: message
}
