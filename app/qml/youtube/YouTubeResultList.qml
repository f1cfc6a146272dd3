pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// The rows of the last search, each a track tile that queues the whole list.
ListView {
    id: list

    // The controller's YouTube state.
    required property YouTubeState youtube

    clip: true
    spacing: VelmoraTheme.spacing.sm
    model: youtube.results
    delegate: TrackTile {
        required property var record
        width: ListView.view.width
        track: record
        queueContext: list.youtube.results
        Component.onCompleted: TrackRowActions.follow(this)
    }
}
