import QtQuick
import Velmora

// The full player's chips, centred: video mode (while there is video), the
// console with its preset, the sleep timer and the queue with its count.
// Rows that do not fit wrap.
Item {
    id: chips

    property string sleepText
    property bool sleepTimerRuns

    signal videoChipTapped
    signal consoleChipTapped
    signal sleepChipTapped
    signal queueChipTapped

    readonly property var controller: AppScope.controller
    readonly property bool hasVideo: controller !== null && controller.video.hasVideo
    readonly property int videoMode: controller ? controller.video.mode : EnumValues.videoPreview
    readonly property real rowWidth: {
        let total = 0;
        let shown = 0;
        for (const chip of [videoChip, consoleChip, sleepChip, queueChip]) {
            if (chip.visible) {
                total += chip.implicitWidth;
                ++shown;
            }
        }
        return total + Math.max(0, shown - 1) * flow.spacing;
    }

    implicitHeight: flow.implicitHeight

    Flow {
        id: flow
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(chips.width, chips.rowWidth)
        spacing: 8

        ThemedChip {
            id: videoChip
            objectName: "videoChip"
            visible: chips.hasVideo
            iconName: chips.videoMode === EnumValues.videoHidden ? "videocam_off" : "videocam"
            iconColor: chips.videoMode === EnumValues.videoHidden ? VelmoraTheme.colors.grey : VelmoraTheme.colors.cyan
            text: "Video: " + (chips.videoMode === EnumValues.videoHidden ? "Oculto"
                               : chips.videoMode === EnumValues.videoExpanded ? "Agrandado"
                               : chips.videoMode === EnumValues.videoFullscreen ? "Pantalla Completa" : "Mini PiP")
            onClicked: chips.videoChipTapped()
        }
        ThemedChip {
            id: consoleChip
            objectName: "consoleChip"
            iconName: "tune"
            iconColor: chips.controller !== null && chips.controller.sound.autoConsole ? VelmoraTheme.colors.cyan : VelmoraTheme.colors.violet
            text: "Consola DSP (" + (chips.controller ? chips.controller.sound.eqPresetName : "") + ")"
            onClicked: chips.consoleChipTapped()
        }
        ThemedChip {
            id: sleepChip
            objectName: "sleepChip"
            iconName: "bedtime"
            iconColor: chips.sleepTimerRuns ? VelmoraTheme.colors.vault : VelmoraTheme.colors.grey
            text: chips.sleepText
            onClicked: chips.sleepChipTapped()
        }
        ThemedChip {
            id: queueChip
            objectName: "queueChip"
            iconName: "queue_music"
            iconColor: VelmoraTheme.colors.violet
            text: "Cola (" + (chips.controller ? chips.controller.queueState.count : 0) + ")"
            onClicked: chips.queueChipTapped()
        }
    }
}
