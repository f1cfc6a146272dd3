pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Velmora

// The root view: its state owns the one controller of the run, and the frame
// fixes title, theme, scrolling and the home screen for everything inside it.
Item {
    id: root

    readonly property string title: "Velmora"
    readonly property int themeAnimationDuration: 200
    readonly property string supportedLocale: "en_US"
    readonly property bool debugBanner: false
    readonly property alias controller: appState.controller
    readonly property alias home: home

    Material.theme: Material.Dark
    Material.primary: VelmoraTheme.darkTheme.colorScheme.primary
    Material.accent: VelmoraTheme.darkTheme.colorScheme.secondary
    Material.background: VelmoraTheme.darkTheme.scaffoldBackground
    Material.foreground: VelmoraTheme.darkTheme.colorScheme.surfaceContent

    Rectangle {
        anchors.fill: parent
        color: VelmoraTheme.darkTheme.scaffoldBackground
        Behavior on color {
            ColorAnimation {
                duration: root.themeAnimationDuration
            }
        }
    }

    HomeShell {
        id: home
        anchors.fill: parent
    }

    // Last, so that every view above is destroyed before the controller it reads.
    VelmoraAppState {
        id: appState
    }
}
