import QtQuick
import Velmora

// The player bar, built while a track is current and read from its file the
// first time one is, so that a start does not build it.
Loader {
    id: layer

    required property bool isWide

    signal openRequested
    signal consoleRequested

    visible: active
    active: !!AppScope.controller.playback.currentTrack
    Component.onCompleted: setSource(Qt.resolvedUrl("../player/MiniPlayerBar.qml"), {
        objectName: "miniPlayerBar",
        isWide: Qt.binding(() => layer.isWide)
    })
    onLoaded: {
        const bar = item as MiniPlayerBar;
        bar.openRequested.connect(layer.openRequested);
        bar.consoleRequested.connect(layer.consoleRequested);
    }
}
