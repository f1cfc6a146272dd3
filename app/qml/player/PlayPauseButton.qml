import QtQuick
import QtQuick.Controls.Material
import Velmora

// The round violet-to-cyan play/pause button. With `spinsWhileBuffering` it
// shows a spinner while the engine buffers and ignores taps until it is done.
AbstractButton {
    id: control

    property real diameter: 44
    property bool spinsWhileBuffering: true

    readonly property PlaybackState playback: AppScope.controller.playback
    readonly property bool isPlaying: playback.isPlaying
    readonly property bool showsSpinner: spinsWhileBuffering && playback.isBuffering

    implicitWidth: diameter
    implicitHeight: diameter
    hoverEnabled: true
    onClicked: {
        if (!showsSpinner)
            playback.togglePlayPause();
    }

    background: Rectangle {
        radius: width / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: VelmoraTheme.colors.violet
            }
            GradientStop {
                position: 1
                color: VelmoraTheme.colors.cyan
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: VelmoraTheme.colors.white
            opacity: control.showsSpinner ? 0 : control.pressed ? 0.18 : control.hovered ? 0.08 : 0
        }
    }

    contentItem: Item {
        MaterialIcon {
            anchors.centerIn: parent
            visible: !control.showsSpinner
            name: control.isPlaying ? "pause" : "play_arrow"
            size: Math.round(control.diameter * 0.58)
            color: VelmoraTheme.colors.onAccent
        }
        BusyIndicator {
            objectName: "bufferingSpinner"
            anchors.centerIn: parent
            visible: control.showsSpinner
            running: visible
            width: Math.round(control.diameter * 0.6)
            height: width
            Material.accent: VelmoraTheme.colors.onAccent
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: showsSpinner ? "Cargando" : isPlaying ? "Pausar" : "Reproducir"
}
