import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// Position, seek slider and duration. The player's duration counts once it is
// known (a whole second at least); until then the track's stored one does.
RowLayout {
    id: row

    required property var track
    readonly property PlaybackState playback: AppScope.controller.playback
    readonly property int storedSeconds: track !== undefined && track !== null ? track.durationSeconds : 0
    // The engine's times are 64-bit integers, a type the linter does not know; the
    // lines that read them are marked.
    readonly property int playerSeconds: Math.floor(playback.duration / 1000)
    readonly property int maximumSeconds: playerSeconds > 0 ? playerSeconds : storedSeconds > 0 ? storedSeconds : 1
    readonly property real shownDuration: playback.duration >= 1000 ? playback.duration
                                                                    : Math.max(0, storedSeconds) * 1000
    readonly property alias slider: slider

    spacing: VelmoraTheme.spacing.md

    Label {
        objectName: "fullscreenPosition"
        text: PlayerTimeText.formatDuration(row.playback.position / 1000)
        font.pixelSize: VelmoraTheme.typeScale.body
        color: VelmoraTheme.colors.onAccent
    }
    ThemedSlider {
        id: slider
        objectName: "fullscreenSeekSlider"
        Layout.fillWidth: true
        focusPolicy: Qt.NoFocus
        from: 0
        to: row.maximumSeconds
        value: Math.min(row.maximumSeconds, Math.max(0, Math.floor(row.playback.position / 1000)))
        onMoved: row.playback.seek(Math.round(value) * 1000)
        Accessible.name: "Posición"
    }
    Label {
        objectName: "fullscreenDuration"
        text: PlayerTimeText.formatDuration(row.shownDuration / 1000)
        font.pixelSize: VelmoraTheme.typeScale.body
        color: VelmoraTheme.colors.onAccent
    }
}
