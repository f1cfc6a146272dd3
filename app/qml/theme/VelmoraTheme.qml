pragma Singleton
import QtQuick

// The one theme of the application: dark, on top of Material's dark style.
// Each group is its own type, so that tools and the QML compiler know its members.
QtObject {
    component ColorScheme: QtObject {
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

    component AppBarStyle: QtObject {
        readonly property color background: "transparent"
        readonly property int elevation: 0
        readonly property bool centerTitle: false
    }

    component CardStyle: QtObject {
        readonly property color color: "#171C2C"
        readonly property int elevation: 0
        readonly property int radius: 16
        readonly property int borderWidth: 1
        readonly property color borderColor: Qt.rgba(1, 1, 1, 0.07)
    }

    component SliderStyle: QtObject {
        readonly property int trackHeight: 4
        readonly property color activeTrack: "#00E5FF"
        readonly property color inactiveTrack: Qt.rgba(1, 1, 1, 0.14)
        readonly property color thumb: "#FFFFFF"
        readonly property color overlay: Qt.rgba(0, 229 / 255, 1, 0.20)
    }

    component SnackBarStyle: QtObject {
        readonly property color background: "#171C2C"
        readonly property color text: "#F8FAFC"
        readonly property int radius: 12
        readonly property bool floating: true
    }

    // Not overridden by the theme: Material 3's chip shape, with the primary
    // colour behind a selected chip.
    component ChipStyle: QtObject {
        readonly property int height: 32
        readonly property int radius: 8
        readonly property color selectedBackground: "#7C4DFF"
        readonly property color selectedContent: "#FFFFFF"
        readonly property color background: "transparent"
        readonly property color content: "#F8FAFC"
        readonly property color borderColor: Qt.rgba(1, 1, 1, 0.18)
    }

    component Theme: QtObject {
        readonly property color scaffoldBackground: "#080A10"
        readonly property ColorScheme colorScheme: ColorScheme {}
        readonly property AppBarStyle appBar: AppBarStyle {}
        readonly property CardStyle card: CardStyle {}
        readonly property SliderStyle slider: SliderStyle {}
        readonly property SnackBarStyle snackBar: SnackBarStyle {}
        readonly property ChipStyle chip: ChipStyle {}
    }

    // The colours the screens share beyond the theme: accents, grey for what is
    // inactive, and one colour per place a track lives.
    component AppColors: QtObject {
        readonly property color violet: "#7C4DFF"
        readonly property color cyan: "#00E5FF"
        readonly property color red: "#FF3D71"
        readonly property color grey: "#94A3B8"
        readonly property color panel: "#101420"
        readonly property color vault: "#10B981"
        readonly property color device: "#F59E0B"
        readonly property color youtubeStream: "#FF3D71"
    }

    readonly property Theme darkTheme: Theme {}
    readonly property AppColors colors: AppColors {}
}
