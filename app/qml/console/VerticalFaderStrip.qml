import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// One channel as a standing fader, 160 pixels tall: its value text above, its
// two labels below, and the button that puts it back at its default
// (_buildVerticalFaderStrip). The texts span the strip's whole width, centred,
// so that the strip can take the width its row hands it: a layout grows no
// wider than its widest child that may grow.
ColumnLayout {
    id: strip

    required property string label
    required property string secondLabel
    required property string valueText
    required property real value
    property real from: -12
    property real to: 12

    signal moved(real value)
    signal resetRequested

    spacing: VelmoraTheme.spacing.xxs

    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: strip.valueText
        color: VelmoraTheme.colors.cyan
        font.pixelSize: VelmoraTheme.typeScale.body
        font.weight: Font.Bold
    }
    ConsoleSlider {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredHeight: 160
        Layout.preferredWidth: 44
        orientation: Qt.Vertical
        from: strip.from
        to: strip.to
        settingValue: strip.value
        onChangedByUser: value => strip.moved(value)
        Accessible.name: strip.label
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: strip.label
        color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
        font.pixelSize: VelmoraTheme.typeScale.label
        font.weight: Font.Bold
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: strip.secondLabel
        color: VelmoraTheme.colors.grey
        font.pixelSize: VelmoraTheme.typeScale.tiny
    }
    IconButton {
        Layout.alignment: Qt.AlignHCenter
        iconName: "settings_backup_restore"
        iconSize: 18
        iconColor: VelmoraTheme.colors.grey
        tooltip: "0 dB / Default"
        onClicked: strip.resetRequested()
    }
}
