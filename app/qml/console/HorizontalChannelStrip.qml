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

    spacing: VelmoraTheme.spacing.hair

    RowLayout {
        Layout.fillWidth: true
        spacing: VelmoraTheme.spacing.sm

        Label {
            Layout.fillWidth: true
            text: strip.title
            color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
            font.pixelSize: VelmoraTheme.typeScale.label
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
        Label {
            text: strip.valueText
            color: strip.accent
            font.pixelSize: VelmoraTheme.typeScale.label
            font.weight: Font.Bold
        }
    }
    Label {
        Layout.fillWidth: true
        text: strip.description
        color: VelmoraTheme.colors.grey
        font.pixelSize: VelmoraTheme.typeScale.caption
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
