import QtQuick
import Velmora

// The full player's sheet, read from its file when it first opens and kept
// built after that.
Loader {
    id: layer

    // Whether the sheet keeps input from what lies under it.
    property bool modal: true

    signal closed(string reason)
    signal consoleRequested

    function open() {
        active = true;
        (item as NowPlayingModalSheet).open();
    }

    active: false
    Component.onCompleted: setSource(Qt.resolvedUrl("../player/NowPlayingModalSheet.qml"), {
        objectName: "nowPlayingSheet",
        modal: Qt.binding(() => layer.modal)
    })
    onLoaded: {
        const sheet = item as NowPlayingModalSheet;
        sheet.closedBy.connect(layer.closed);
        sheet.consoleRequested.connect(layer.consoleRequested);
    }
}
