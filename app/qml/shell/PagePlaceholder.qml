import QtQuick
import QtQuick.Controls.Material
import Velmora

// Stands for a page that is not there yet: its name, centred.
Item {
    id: placeholder

    required property string pageName

    Label {
        anchors.centerIn: parent
        text: placeholder.pageName
        font.pixelSize: VelmoraTheme.typeScale.headline
        color: VelmoraTheme.colors.grey
    }
}
