pragma Singleton
import QtQuick

// The one theme of the application: dark, on top of Material's dark style.
QtObject {
    readonly property QtObject darkTheme: QtObject {
        readonly property color scaffoldBackground: "#080A10"

        readonly property QtObject colorScheme: QtObject {
            readonly property string brightness: "dark"
            readonly property color primary: "#7C4DFF"
            readonly property color primaryContent: "#FFFFFF"
            readonly property color secondary: "#00E5FF"
            readonly property color secondaryContent: "#000000"
            readonly property color error: "#CF6679"
            readonly property color errorContent: "#000000"
            readonly property color surface: "#101420"
            readonly property color surfaceContent: "#F8FAFC"
            readonly property color background: "#121212"
            readonly property color backgroundContent: "#FFFFFF"
        }

        readonly property QtObject appBar: QtObject {
            readonly property color background: "transparent"
            readonly property int elevation: 0
            readonly property bool centerTitle: false
        }

        readonly property QtObject card: QtObject {
            readonly property color color: "#171C2C"
            readonly property int elevation: 0
            readonly property int radius: 16
            readonly property int borderWidth: 1
            readonly property color borderColor: Qt.rgba(1, 1, 1, 0.07)
        }

        readonly property QtObject slider: QtObject {
            readonly property int trackHeight: 4
            readonly property color activeTrack: "#00E5FF"
            readonly property color inactiveTrack: Qt.rgba(1, 1, 1, 0.14)
            readonly property color thumb: "#FFFFFF"
            readonly property color overlay: Qt.rgba(0, 229 / 255, 1, 0.20)
        }

        readonly property QtObject snackBar: QtObject {
            readonly property color background: "#171C2C"
            readonly property color text: "#F8FAFC"
            readonly property int radius: 12
            readonly property bool floating: true
        }
    }
}
