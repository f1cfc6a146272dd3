import QtQuick
import Velmora

// What the mini player and the full player read off the controller: the
// current track, its length and position in whole seconds with their texts,
// and how the volume shows.
QtObject {
    id: readout

    readonly property AppController controller: AppScope.controller
    // Undefined while nothing is current.
    readonly property var track: controller.playback.currentTrack
    readonly property bool hasTrack: track !== undefined && track !== null

    // The engine's times are 64-bit integers, a type the linter does not know; the
    // lines that read them are marked.
    readonly property int reportedSeconds: Math.floor(controller.playback.duration / 1000)
    readonly property int storedSeconds: track ? track.durationSeconds : 0
    // The engine's length once it has one, else the stored one; never below 1,
    // so that a slider always has a range.
    readonly property int lengthSeconds: reportedSeconds >= 1 ? reportedSeconds : storedSeconds >= 1 ? storedSeconds : 1
    readonly property int rawPositionSeconds: Math.floor(controller.playback.position / 1000)
    readonly property int positionSeconds: Math.max(0, Math.min(lengthSeconds, rawPositionSeconds))
    readonly property string timeText: PlayerTimeText.formatDuration(rawPositionSeconds)
    readonly property string totalText: PlayerTimeText.formatDuration(reportedSeconds >= 1 ? reportedSeconds : storedSeconds)

    readonly property bool isMuted: controller.playback.isMuted
    readonly property real volume: controller.playback.volume
    readonly property int volumePercent: isMuted ? 0 : Math.round(volume * 100)
    readonly property string volumeLabel: Math.round(volume * 100) + "%"
    readonly property string volumeIcon: isMuted || volume === 0 ? "volume_off" : volume >= 0.4 ? "volume_up" : "volume_down"
}
