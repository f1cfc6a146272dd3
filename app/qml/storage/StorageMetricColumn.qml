import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// One figure of a storage card: the value large in its colour, the label
// under it in grey.
ColumnLayout {
    id: metric

    required property string label
    required property string value
    required property color valueColor

    spacing: VelmoraTheme.spacing.xxs

    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: metric.value
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: VelmoraTheme.typeScale.headline
        font.weight: Font.Bold
        color: metric.valueColor
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: metric.label
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: VelmoraTheme.typeScale.label
        color: VelmoraTheme.colors.grey
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: label + ": " + value
}
