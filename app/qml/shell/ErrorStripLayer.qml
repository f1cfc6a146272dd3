import QtQuick

// The playback error strip, read from its file only while there is an error
// to show, so that a start reads none of it.
Loader {
    id: layer

    // Empty while nothing failed.
    required property string message

    visible: active
    active: message.length > 0
    Component.onCompleted: setSource(Qt.resolvedUrl("PlaybackErrorStrip.qml"), {
        objectName: "errorStrip",
        message: Qt.binding(() => layer.message)
    })
}
