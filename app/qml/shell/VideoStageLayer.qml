import QtQuick
import Velmora

// The video stage beside a page, read from its file the first time the split
// view shows.
Loader {
    id: layer

    signal back
    signal maximize

    Component.onCompleted: setSource(Qt.resolvedUrl("../video/VideoExpandedStage.qml"), {
        objectName: "videoStage",
        isSplitView: true
    })
    onLoaded: {
        const stage = item as VideoExpandedStage;
        stage.back.connect(layer.back);
        stage.maximize.connect(layer.maximize);
    }
}
