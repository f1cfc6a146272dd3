import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// Mute, −, the volume slider, + and the percentage. The two players word and
// colour them differently; what they do is the same.
RowLayout {
    id: controls

    required property PlayerReadout readout
    property color muteColor
    property string muteTooltip
    property string decreaseIcon: "remove"
    property string decreaseTooltip
    property string increaseIcon: "add"
    property string increaseTooltip
    property color percentColor
    // A fixed slider width; 0 lets the slider take the room left over.
    property real sliderWidth: 0
    property real buttonSize: 40

    readonly property PlaybackState playback: AppScope.controller.playback

    spacing: 0

    IconButton {
        objectName: "muteButton"
        implicitWidth: controls.buttonSize
        implicitHeight: controls.buttonSize
        iconName: controls.readout.volumeIcon
        iconColor: controls.muteColor
        iconSize: 22
        tooltip: controls.muteTooltip
        onClicked: controls.playback.toggleMute()
    }
    IconButton {
        implicitWidth: controls.buttonSize
        implicitHeight: controls.buttonSize
        iconName: controls.decreaseIcon
        iconColor: VelmoraTheme.colors.grey
        iconSize: 20
        tooltip: controls.decreaseTooltip
        onClicked: controls.playback.decreaseVolume()
    }
    VolumeSlider {
        objectName: "volumeSlider"
        readout: controls.readout
        Layout.preferredWidth: controls.sliderWidth > 0 ? controls.sliderWidth : implicitWidth
        Layout.fillWidth: controls.sliderWidth <= 0
        padding: VelmoraTheme.spacing.xs
    }
    IconButton {
        implicitWidth: controls.buttonSize
        implicitHeight: controls.buttonSize
        iconName: controls.increaseIcon
        iconColor: VelmoraTheme.colors.grey
        iconSize: 20
        tooltip: controls.increaseTooltip
        onClicked: controls.playback.increaseVolume()
    }
    Label {
        objectName: "volumePercent"
        Layout.minimumWidth: 40
        horizontalAlignment: Text.AlignRight
        text: controls.readout.volumePercent + "%"
        color: controls.percentColor
        font.pixelSize: VelmoraTheme.typeScale.label
        font.weight: Font.DemiBold
    }
}
