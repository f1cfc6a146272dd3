import QtQuick
import QtQuick.Controls.Material
import Velmora

// A slider as the theme draws it: thin cyan track, white thumb, cyan press halo.
// A non-empty `label` is shown above the thumb while the slider is held.
Slider {
    id: control

    property string label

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
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.top
            anchors.bottomMargin: 14
            visible: control.pressed && control.label.length > 0
            text: control.label
            leftPadding: 8
            rightPadding: 8
            topPadding: 6
            bottomPadding: 6
            color: VelmoraTheme.darkTheme.colorScheme.secondaryContent
            font.pixelSize: 12
            font.weight: Font.Medium
            background: Rectangle {
                radius: height / 2
                color: VelmoraTheme.darkTheme.slider.activeTrack
            }
        }
    }
}
