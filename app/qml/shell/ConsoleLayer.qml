import QtQuick
import Velmora

// The console's sheet and dialog, read from their file when first opened and
// kept built after that.
Loader {
    id: layer

    // Whether the console's bottom sheet is on screen.
    property bool sheetShown: false

    // A dialog in the wide layout, a bottom sheet in the narrow one.
    function showAsDialog() {
        active = true;
        (item as EqualizerConsolePresenter).showAsDialog();
    }

    function showAsBottomSheet() {
        active = true;
        (item as EqualizerConsolePresenter).showAsBottomSheet();
    }

    active: false
    Component.onCompleted: setSource(Qt.resolvedUrl("../console/EqualizerConsolePresenter.qml"), {
        objectName: "consolePresenter"
    })
    onLoaded: {
        const presenter = item as EqualizerConsolePresenter;
        sheetShown = Qt.binding(() => presenter.bottomSheet.visible);
    }
}
