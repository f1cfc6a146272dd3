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
    // inactive, and one colour per place a track lives. Hues first, then the
    // roles that name them where they are used.
    component AppColors: QtObject {
        readonly property color violet: "#7C4DFF"
        readonly property color cyan: "#00E5FF"
        readonly property color red: "#FF3D71"
        readonly property color grey: "#94A3B8"
        readonly property color white: "#FFFFFF"
        readonly property color black: "#000000"
        readonly property color green: "#10B981"
        readonly property color lightGreen: "#A3E635"
        readonly property color amber: "#F59E0B"
        readonly property color orange: "#F97316"
        readonly property color blue: "#2563EB"
        readonly property color panel: "#101420"
        readonly property color vault: green
        readonly property color device: amber
        readonly property color youtubeStream: red
        // Text and icons drawn on an accent, a picture or a coloured fill.
        readonly property color onAccent: white
        // What darkens a picture or the window behind a layer.
        readonly property color scrim: black
    }

    // Text sizes in pixels, smallest first.
    component TypeScale: QtObject {
        readonly property int micro: 9
        readonly property int tiny: 10
        readonly property int caption: 11
        readonly property int label: 12
        readonly property int body: 13
        readonly property int bodyLarge: 14
        readonly property int subtitle: 15
        readonly property int title: 16
        readonly property int titleMedium: 17
        readonly property int titleLarge: 18
        readonly property int headlineSmall: 20
        readonly property int headline: 22
        readonly property int display: 24
    }

    // Gaps and paddings in pixels.
    component SpacingSteps: QtObject {
        readonly property int hair: 2
        readonly property int xxs: 4
        readonly property int xs: 6
        readonly property int sm: 8
        readonly property int md: 12
        readonly property int lg: 16
        readonly property int xl: 20
        readonly property int xxl: 24
        readonly property int huge: 32
    }

    // Corner radii in pixels, from a thin bar's ends to a round button.
    component Radii: QtObject {
        readonly property int hair: 2
        readonly property int tick: 3
        readonly property int xs: 5
        readonly property int sm: 6
        readonly property int md: 8
        readonly property int control: 10
        readonly property int lg: 12
        readonly property int tile: 14
        readonly property int card: 16
        readonly property int xl: 20
        readonly property int sheet: 24
        readonly property int pill: 28
        readonly property int round: 36
    }

    // The update strip: one background and one edge colour per state.
    component UpdateBannerColors: QtObject {
        readonly property color updatingBackground: "#0D9488"
        readonly property color updatingEdge: "#059669"
        readonly property color availableBackground: "#0284C7"
        readonly property color availableEdge: "#2563EB"
        readonly property color idleBackground: "#1E293B"
        readonly property color idleEdge: "#334155"
        readonly property color action: "#2563EB"
    }

    // Backgrounds painted by one screen: the explore header's and the
    // now-playing sheet's gradients, the console's panel and the queue's snack bar.
    component ScreenColors: QtObject {
        readonly property color exploreHeaderStart: "#281B5A"
        readonly property color exploreHeaderEnd: "#102A3A"
        readonly property color nowPlayingTop: "#1C2140"
        readonly property color nowPlayingMiddle: "#0F1322"
        readonly property color nowPlayingBottom: "#080A10"
        readonly property color console: "#0B0F1A"
        readonly property color queueSnackBar: "#1E2438"
    }

    // The console's signal colours and one colour per preset.
    component ConsoleColors: QtObject {
        readonly property color green: "#10B981"
        readonly property color lightGreen: "#A3E635"
        readonly property color amber: "#F59E0B"
        readonly property color red: "#FF3D71"
        readonly property color orange: "#F97316"
        readonly property color presetTambora: "#D97706"
        readonly property color presetZoom: "#7C3AED"
        readonly property color presetChuchero: "#DB2777"
        readonly property color presetPegaera: "#DC2626"
        readonly property color presetOpenShow: "#EA580C"
        readonly property color presetDiscoteca: "#C026D3"
        readonly property color presetAuto: "#0891B2"
        readonly property color presetFlat: "#475569"
    }

    readonly property Theme darkTheme: Theme {}
    readonly property AppColors colors: AppColors {}
    readonly property TypeScale typeScale: TypeScale {}
    readonly property SpacingSteps spacing: SpacingSteps {}
    readonly property Radii radii: Radii {}
    readonly property UpdateBannerColors updateBanner: UpdateBannerColors {}
    readonly property ScreenColors screens: ScreenColors {}
    readonly property ConsoleColors console: ConsoleColors {}

    // A theme colour seen through: the same hue at the given opacity.
    function tint(base: color, alpha: real): color {
        return Qt.rgba(base.r, base.g, base.b, alpha);
    }
}
