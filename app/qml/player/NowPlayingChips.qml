import QtQuick
import Velmora

// The full player's chips, centred: video mode (while there is video), the
// console with its preset, the sleep timer and the queue with its count.
// A row that does not fit wraps; each row is centred.
Item {
    id: chips

    property string sleepText
    property bool sleepTimerRuns

    signal videoChipTapped
    signal consoleChipTapped
    signal sleepChipTapped
    signal queueChipTapped

    readonly property AppController controller: AppScope.controller
    readonly property bool hasVideo: controller.video.hasVideo
    readonly property int videoMode: controller.video.mode
    readonly property real spacing: VelmoraTheme.spacing.sm

    // Places the shown chips in rows as wide as the room allows, each row
    // centred, and takes the height they need.
    function _layOut() {
        let rowStart = 0;
        let top = 0;
        const shown = hasVideo ? [videoChip, consoleChip, sleepChip, queueChip] : [consoleChip, sleepChip, queueChip];
        while (rowStart < shown.length) {
            let rowEnd = rowStart + 1;
            let rowWidth = shown[rowStart].implicitWidth;
            while (rowEnd < shown.length && rowWidth + spacing + shown[rowEnd].implicitWidth <= width) {
                rowWidth += spacing + shown[rowEnd].implicitWidth;
                ++rowEnd;
            }
            let x = Math.max(0, (width - rowWidth) / 2);
            let rowHeight = 0;
            for (let i = rowStart; i < rowEnd; ++i) {
                shown[i].x = x;
                shown[i].y = top;
                x += shown[i].implicitWidth + spacing;
                rowHeight = Math.max(rowHeight, shown[i].implicitHeight);
            }
            top += rowHeight + spacing;
            rowStart = rowEnd;
        }
        implicitHeight = Math.max(0, top - spacing);
    }

    onWidthChanged: _layOut()
    onHasVideoChanged: _layOut()
    Component.onCompleted: _layOut()

    ThemedChip {
        id: videoChip
        onImplicitWidthChanged: chips._layOut()
        objectName: "videoChip"
        visible: chips.hasVideo
        iconName: chips.videoMode === VelmoraEnums.VideoDisplayMode.Hidden ? "videocam_off" : "videocam"
        iconColor: chips.videoMode === VelmoraEnums.VideoDisplayMode.Hidden ? VelmoraTheme.colors.grey : VelmoraTheme.colors.cyan
        text: "Video: " + (chips.videoMode === VelmoraEnums.VideoDisplayMode.Hidden ? "Oculto"
                           : chips.videoMode === VelmoraEnums.VideoDisplayMode.Expanded ? "Agrandado"
                           : chips.videoMode === VelmoraEnums.VideoDisplayMode.Fullscreen ? "Pantalla Completa" : "Mini PiP")
        onClicked: chips.videoChipTapped()
    }
    ThemedChip {
        id: consoleChip
        onImplicitWidthChanged: chips._layOut()
        objectName: "consoleChip"
        iconName: "tune"
        iconColor: chips.controller.sound.autoConsole ? VelmoraTheme.colors.cyan : VelmoraTheme.colors.violet
        text: "Consola DSP (" + chips.controller.sound.eqPresetName + ")"
        onClicked: chips.consoleChipTapped()
    }
    ThemedChip {
        id: sleepChip
        onImplicitWidthChanged: chips._layOut()
        objectName: "sleepChip"
        iconName: "bedtime"
        iconColor: chips.sleepTimerRuns ? VelmoraTheme.colors.vault : VelmoraTheme.colors.grey
        text: chips.sleepText
        onClicked: chips.sleepChipTapped()
    }
    ThemedChip {
        id: queueChip
        onImplicitWidthChanged: chips._layOut()
        objectName: "queueChip"
        iconName: "queue_music"
        iconColor: VelmoraTheme.colors.violet
        text: "Cola (" + chips.controller.queueState.count + ")"
        onClicked: chips.queueChipTapped()
    }
}
