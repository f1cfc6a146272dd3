import QtQuick
import Velmora

// The update strip, read from its file only while it has something to show.
Loader {
    id: layer

    required property UpdateBannerState readout

    visible: active
    active: readout.shown
    Component.onCompleted: setSource(Qt.resolvedUrl("UpdateBanner.qml"), {
        objectName: "updateBanner",
        readout: layer.readout
    })
}
