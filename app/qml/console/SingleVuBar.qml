import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// One channel of the level meter: its letter and a bar filled from the left to
// `level`. The colour run spans the whole bar, so a low level shows only green
// and red appears only near the top (_buildSingleVuBar).
RowLayout {
    id: meterBar

    required property string channel
    required property real level

    spacing: 10

    Label {
        Layout.preferredWidth: 12
        text: meterBar.channel
        color: VelmoraTheme.colors.grey
        font.pixelSize: VelmoraTheme.typeScale.label
        font.weight: Font.Bold
    }
    Rectangle {
        id: track
        Layout.fillWidth: true
        Layout.preferredHeight: 10
        radius: VelmoraTheme.radii.xs
        color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.08)

        Item {
            objectName: "vuFill"
            width: track.width * Math.max(0, Math.min(1, meterBar.level))
            height: track.height
            clip: true

            Rectangle {
                width: track.width
                height: track.height
                radius: VelmoraTheme.radii.xs
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop {
                        position: 0
                        color: VelmoraTheme.console.green
                    }
                    GradientStop {
                        position: 0.65
                        color: VelmoraTheme.console.lightGreen
                    }
                    GradientStop {
                        position: 0.85
                        color: VelmoraTheme.console.amber
                    }
                    GradientStop {
                        position: 1
                        color: VelmoraTheme.console.red
                    }
                }
            }
        }
    }
}
