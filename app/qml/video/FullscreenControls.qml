import QtQuick
import QtQuick.Layouts
import Velmora

// The control layer of the full-screen overlay: a shade dark at the top and
// bottom edges, the title row above, the seek and transport rows below.
Item {
    id: controls

    required property var track

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop {
                position: 0
                color: VelmoraTheme.tint(VelmoraTheme.colors.scrim, 0.8)
            }
            GradientStop {
                position: 0.2
                color: "transparent"
            }
            GradientStop {
                position: 0.7
                color: "transparent"
            }
            GradientStop {
                position: 1.0
                color: VelmoraTheme.tint(VelmoraTheme.colors.scrim, 0.9)
            }
        }
    }

    FullscreenTopRow {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: VelmoraTheme.spacing.xxl
        track: controls.track
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: VelmoraTheme.spacing.xxl
        spacing: VelmoraTheme.spacing.sm

        FullscreenSeekRow {
            Layout.fillWidth: true
            track: controls.track
        }
        FullscreenTransportRow {
            Layout.fillWidth: true
        }
    }
}
