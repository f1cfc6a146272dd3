import QtQuick
import QtQuick.Layouts
import Velmora

// Shuffle, previous, play/pause, next and repeat; without `showsModes` only
// the middle three.
RowLayout {
    id: transport

    property bool showsModes: true
    property real playDiameter: 44
    property bool spinsWhileBuffering: true
    property real iconSize: 24

    readonly property PlaybackState playback: AppScope.controller.playback
    readonly property int loopMode: playback.loopMode

    spacing: VelmoraTheme.spacing.xs

    IconButton {
        visible: transport.showsModes
        iconName: "shuffle"
        iconColor: transport.playback.shuffleEnabled ? VelmoraTheme.colors.cyan : VelmoraTheme.colors.grey
        iconSize: transport.iconSize - 4
        tooltip: "Aleatorio"
        onClicked: transport.playback.toggleShuffle()
    }
    IconButton {
        iconName: "skip_previous"
        iconSize: transport.iconSize
        tooltip: "Anterior"
        onClicked: transport.playback.skipPrevious()
    }
    PlayPauseButton {
        diameter: transport.playDiameter
        spinsWhileBuffering: transport.spinsWhileBuffering
    }
    IconButton {
        iconName: "skip_next"
        iconSize: transport.iconSize
        tooltip: "Siguiente"
        onClicked: transport.playback.skipNext()
    }
    IconButton {
        visible: transport.showsModes
        iconName: transport.loopMode === VelmoraEnums.LoopMode.One ? "repeat_one" : "repeat"
        iconColor: transport.loopMode === VelmoraEnums.LoopMode.Off ? VelmoraTheme.colors.grey : VelmoraTheme.colors.cyan
        iconSize: transport.iconSize - 4
        tooltip: "Repetir"
        onClicked: transport.playback.cycleLoopMode()
    }
}
