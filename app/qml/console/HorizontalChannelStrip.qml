import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// One channel as a lying strip: title and value text, a description, and the
// slider across the width (_buildHorizontalChannelStrip).
ColumnLayout {
    id: strip

    required property string title
    required property string description
    required property string valueText
    required property real value
    property real from: 0
    property real to: 1
    property color accent: VelmoraTheme.colors.cyan

    signal moved(real value)

    spacing: 2

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Label {
            Layout.fillWidth: true
            text: strip.title
            color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
            font.pixelSize: 12
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
        Label {
            text: strip.valueText
            color: strip.accent
            font.pixelSize: 12
            font.weight: Font.Bold
        }
    }
    Label {
        Layout.fillWidth: true
        text: strip.description
        color: VelmoraTheme.colors.grey
        font.pixelSize: 11
        elide: Text.ElideRight
    }
    ConsoleSlider {
        Layout.fillWidth: true
        from: strip.from
        to: strip.to
        settingValue: strip.value
        onChangedByUser: value => strip.moved(value)
        Accessible.name: strip.title
    }
}
