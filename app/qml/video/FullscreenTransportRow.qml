import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// Previous, play/pause and next; mute, volume down, the volume slider, volume
// up and its figure; and at the far right the way out of full screen.
RowLayout {
    id: row

    readonly property PlaybackState playback: AppScope.controller.playback
    readonly property real volume: playback.volume
    readonly property bool isMuted: playback.isMuted
    readonly property string volumeText: Math.round(volume * 100) + "%"

    spacing: VelmoraTheme.spacing.sm

    IconButton {
        focusPolicy: Qt.NoFocus
        iconName: "skip_previous"
        iconSize: 32
        tooltip: "Anterior"
        onClicked: row.playback.skipPrevious()
    }
    PlayPauseButton {
        diameter: 56
        spinsWhileBuffering: false
        focusPolicy: Qt.NoFocus
    }
    IconButton {
        focusPolicy: Qt.NoFocus
        iconName: "skip_next"
        iconSize: 32
        tooltip: "Siguiente"
        onClicked: row.playback.skipNext()
    }
    Item {
        Layout.preferredWidth: VelmoraTheme.spacing.lg
    }
    IconButton {
        objectName: "fullscreenMuteButton"
        focusPolicy: Qt.NoFocus
        iconName: row.isMuted || row.volume === 0 ? "volume_off" : row.volume < 0.4 ? "volume_down" : "volume_up"
        tooltip: row.isMuted ? "Activar sonido" : "Silenciar"
        onClicked: row.playback.toggleMute()
    }
    IconButton {
        focusPolicy: Qt.NoFocus
        iconName: "remove"
        tooltip: "Bajar volumen (-5%)"
        onClicked: row.playback.decreaseVolume()
    }
    ThemedSlider {
        objectName: "fullscreenVolumeSlider"
        Layout.preferredWidth: 140
        focusPolicy: Qt.NoFocus
        from: 0
        to: 1
        stepSize: 0.05
        snapMode: Slider.SnapAlways
        value: row.isMuted ? 0 : row.volume
        label: row.volumeText
        onMoved: row.playback.setVolume(value)
        Accessible.name: "Volumen"
    }
    IconButton {
        focusPolicy: Qt.NoFocus
        iconName: "add"
        tooltip: "Subir volumen (+5%)"
        onClicked: row.playback.increaseVolume()
    }
    Label {
        objectName: "fullscreenVolumeText"
        text: row.isMuted ? "0%" : row.volumeText
        font.pixelSize: VelmoraTheme.typeScale.body
        color: VelmoraTheme.colors.onAccent
    }
    Item {
        Layout.fillWidth: true
    }
    IconButton {
        focusPolicy: Qt.NoFocus
        iconName: "fullscreen_exit"
        tooltip: "Salir de Pantalla Completa"
        onClicked: AppScope.controller.video.setMode(VelmoraEnums.VideoDisplayMode.Expanded)
    }
}
