import QtQuick
import Velmora

// The narrow layout's bottom bar, read from its file the first time the
// window is narrow.
Loader {
    id: layer

    required property int selectedTab

    signal destinationChosen(int page)

    Component.onCompleted: setSource(Qt.resolvedUrl("BottomNavBar.qml"), {
        objectName: "bottomBar",
        selectedTab: Qt.binding(() => layer.selectedTab)
    })
    onLoaded: (item as BottomNavBar).destinationChosen.connect(layer.destinationChosen)
}
