import QtQuick
import QtQuick.Controls.Material
import Velmora

// A slider as the theme draws it: thin cyan track, white thumb, cyan press halo,
// lying or standing (a standing one has its top at `to`). A non-empty `label`
// is shown above the thumb while the slider is held.
Slider {
    id: control

    property string label

    background: Item {
        x: control.leftPadding + (control.horizontal ? 0 : control.availableWidth / 2 - width / 2)
        y: control.topPadding + (control.horizontal ? control.availableHeight / 2 - height / 2 : 0)
        width: control.horizontal ? control.availableWidth : VelmoraTheme.darkTheme.slider.trackHeight
        height: control.horizontal ? VelmoraTheme.darkTheme.slider.trackHeight : control.availableHeight

        Rectangle {
            anchors.fill: parent
            radius: Math.min(width, height) / 2
            color: VelmoraTheme.darkTheme.slider.inactiveTrack
        }
        // The active part runs from the start of the range: the left end, or the bottom.
        Rectangle {
            y: control.horizontal ? 0 : control.visualPosition * parent.height
            width: control.horizontal ? control.visualPosition * parent.width : parent.width
            height: control.horizontal ? parent.height : parent.height - y
            radius: Math.min(width, height) / 2
            color: VelmoraTheme.darkTheme.slider.activeTrack
        }
    }

    handle: Item {
        x: control.leftPadding + (control.horizontal ? control.visualPosition * (control.availableWidth - width)
                                                     : control.availableWidth / 2 - width / 2)
        y: control.topPadding + (control.horizontal ? control.availableHeight / 2 - height / 2
                                                    : control.visualPosition * (control.availableHeight - height))
        implicitWidth: 20
        implicitHeight: 20

        Rectangle {
            anchors.centerIn: parent
            width: 40
            height: 40
            radius: VelmoraTheme.radii.xl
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
            leftPadding: VelmoraTheme.spacing.sm
            rightPadding: VelmoraTheme.spacing.sm
            topPadding: VelmoraTheme.spacing.xs
            bottomPadding: VelmoraTheme.spacing.xs
            color: VelmoraTheme.darkTheme.colorScheme.secondaryContent
            font.pixelSize: VelmoraTheme.typeScale.label
            font.weight: Font.Medium
            background: Rectangle {
                radius: height / 2
                color: VelmoraTheme.darkTheme.slider.activeTrack
            }
        }
    }
}
