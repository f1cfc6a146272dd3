import QtQuick

// The floating video preview, read from its file the first time it shows.
Loader {
    id: layer

    required property bool isWide

    Component.onCompleted: setSource(Qt.resolvedUrl("../video/VideoFloatingPreviewBox.qml"), {
        objectName: "floatingPreview",
        isWide: Qt.binding(() => layer.isWide)
    })
}
