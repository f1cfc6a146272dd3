import QtQuick
import Velmora

// The queue's sheet, read from its file when first opened and kept built after that.
Loader {
    id: layer

    // Whether the sheet is on screen.
    property bool shown: false

    function open() {
        active = true;
        (item as QueueSheet).open();
    }

    active: false
    Component.onCompleted: setSource(Qt.resolvedUrl("../player/QueueSheet.qml"), {
        objectName: "queueSheet"
    })
    onLoaded: {
        const sheet = item as QueueSheet;
        shown = Qt.binding(() => sheet.visible);
    }
}
