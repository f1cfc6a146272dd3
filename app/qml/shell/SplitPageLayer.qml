import QtQuick
import Velmora

// The split view, read from its file the first time a video is expanded beside a page.
Loader {
    id: layer

    required property PageKeeping keeping
    required property StorageActions storageActions

    Component.onCompleted: setSource(Qt.resolvedUrl("SplitPage.qml"), {
        objectName: "splitPage",
        keeping: layer.keeping,
        storageActions: layer.storageActions
    })
}
