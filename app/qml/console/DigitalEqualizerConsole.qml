import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The equalizer console: every sound setting, the presets, a simulated stereo
// level meter and the update check. It keeps no sound state of its own: each
// control shows a setting of the controller and calls one of its operations.
// Shown as a page of the shell, and in a sheet or dialog with a close button.
Rectangle {
    id: console

    property bool showCloseButton: false

    // The meter's levels: it follows only whether something plays and the
    // preamp, not the audio itself.
    property real leftLevel: 0.6
    property real rightLevel: 0.65

    readonly property AppController controller: AppScope.controller
    readonly property SoundState sound: controller.sound
    readonly property bool isPlaying: controller.playback.isPlaying
    readonly property real effectiveVolume: controller.playback.isMuted
                                            ? 0 : Math.max(0, Math.min(1, controller.playback.volume))

    signal closeRequested

    function _clampLevel(level) {
        return Math.max(0, Math.min(1, level));
    }

    function _startVuMeterSimulation() {
        leftLevel = 0.6;
        rightLevel = 0.65;
        meterTimer.start();
    }

    // While something plays the bars jump around a level the preamp raises;
    // otherwise they fall and then rest, and a resting meter changes nothing,
    // so nothing is drawn again.
    function _onMeterTick() {
        if (isPlaying) {
            const lift = (sound.preampGain - 1.0) * 0.3;
            const r1 = Math.random();
            const r2 = Math.random();
            leftLevel = _clampLevel(r1 * 0.55 + 0.35 + lift);
            rightLevel = _clampLevel(r2 * 0.6 + 0.3 + lift);
        } else if (leftLevel > 0.05 || rightLevel > 0.05) {
            leftLevel = Math.max(leftLevel - 0.15, 0);
            rightLevel = Math.max(rightLevel - 0.15, 0);
        }
    }

    color: VelmoraTheme.screens.console
    Component.onCompleted: _startVuMeterSimulation()

    // Goes with the console: leaving the page or closing the sheet stops it.
    Timer {
        id: meterTimer
        objectName: "meterTimer"
        interval: 90
        repeat: true
        onTriggered: console._onMeterTick()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ConsoleTopBar {
            objectName: "consoleTopBar"
            Layout.fillWidth: true
            Layout.leftMargin: VelmoraTheme.spacing.lg
            Layout.rightMargin: VelmoraTheme.spacing.sm
            Layout.topMargin: VelmoraTheme.spacing.md
            Layout.bottomMargin: VelmoraTheme.spacing.sm
            eqActive: console.sound.eqActive
            isCheckingForUpdates: console.controller.update.isChecking
            showCloseButton: console.showCloseButton
            onUpdateCheckRequested: console.controller.update.checkForUpdates(true)
            onPowerToggled: console.sound.toggleEqActive()
            onCloseRequested: console.closeRequested()
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.06)
        }

        Flickable {
            id: scroller
            objectName: "consoleScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: sections.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: sections
                x: 16
                y: 16
                width: scroller.width - 32
                spacing: VelmoraTheme.spacing.lg

                StereoVuSection {
                    Layout.fillWidth: true
                    leftLevel: console.leftLevel
                    rightLevel: console.rightLevel
                    effectiveVolume: console.effectiveVolume
                    preampGain: console.sound.preampGain
                }
                SmartAutoAdjustmentCard {
                    Layout.fillWidth: true
                    sound: console.sound
                }
                ZoomB2FourCard {
                    Layout.fillWidth: true
                    sound: console.sound
                }
                TamboraCard {
                    Layout.fillWidth: true
                    sound: console.sound
                }
                MixingFadersCard {
                    objectName: "fadersCard"
                    Layout.fillWidth: true
                    sound: console.sound
                }
                PresetsSection {
                    Layout.fillWidth: true
                    sound: console.sound
                }
            }
        }
    }
}
