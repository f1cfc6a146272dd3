import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// What the explore page shows while a search runs.
ColumnLayout {
    spacing: 14

    BusyIndicator {
        Layout.alignment: Qt.AlignHCenter
        running: visible
        Material.accent: VelmoraTheme.colors.cyan
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Buscando streams de audio de alta calidad en YouTube..."
        font.pixelSize: VelmoraTheme.typeScale.bodyLarge
        color: VelmoraTheme.colors.grey
    }
}
