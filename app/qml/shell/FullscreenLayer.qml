import QtQuick

// The full-screen video overlay, read from its file the first time it shows.
Loader {
    Component.onCompleted: setSource(Qt.resolvedUrl("../video/VideoFullscreenOverlay.qml"), {
        objectName: "fullscreenOverlay"
    })
}
