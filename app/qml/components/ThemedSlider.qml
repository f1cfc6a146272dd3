import QtQuick
import QtQuick.Controls.Material
import Velmora

// A slider as the theme draws it: thin cyan track, white thumb, cyan press halo.
Slider {
    id: control

    background: Item {
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.availableWidth
        height: VelmoraTheme.darkTheme.slider.trackHeight

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: VelmoraTheme.darkTheme.slider.inactiveTrack
        }
        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: height / 2
            color: VelmoraTheme.darkTheme.slider.activeTrack
        }
    }

    handle: Item {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: 20
        height: 20

        Rectangle {
            anchors.centerIn: parent
            width: 40
            height: 40
            radius: 20
            color: VelmoraTheme.darkTheme.slider.overlay
            visible: control.pressed
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: VelmoraTheme.darkTheme.slider.thumb
        }
    }
}
