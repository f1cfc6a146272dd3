import QtQuick
import Velmora

// The picture over the whole window, with controls that fade away while the
// video plays and come back with any key, pointer movement or tap.
Rectangle {
    id: overlay

    readonly property AppController controller: AppScope.controller
    readonly property var track: controller.playback.currentTrack
    property bool controlsVisible: true
    // How long the controls stay after the last input while the video plays.
    property int hideDelay: 4000
    readonly property alias hideTimer: hideTimer

    color: VelmoraTheme.colors.black
    focus: true

    Component.onCompleted: {
        _resetHideTimer();
        forceActiveFocus();
    }

    function _resetHideTimer() {
        hideTimer.stop();
        if (!controlsVisible)
            controlsVisible = true;
        hideTimer.start();
    }

    function _toggleControls() {
        controlsVisible = !controlsVisible;
        if (controlsVisible)
            _resetHideTimer();
    }

    // The position is a 64-bit integer, a type the linter does not know.
    function _seekBySeconds(step) {
        const target = Math.floor(controller.playback.position / 1000) + step;
        controller.playback.seek(Math.min(999999, Math.max(0, target)) * 1000);
    }

    // Only key-down events count; what is not handled goes on to the window's keys.
    function _handleKey(event) {
        event.accepted = false;
        if (event.isAutoRepeat)
            return;
        _resetHideTimer();
        event.accepted = true;
        switch (event.key) {
        case Qt.Key_Escape:
        case Qt.Key_F:
            controller.video.setMode(VelmoraEnums.VideoDisplayMode.Expanded);
            break;
        case Qt.Key_Space:
            controller.playback.togglePlayPause();
            break;
        case Qt.Key_Up:
        case Qt.Key_VolumeUp:
            controller.playback.increaseVolume();
            break;
        case Qt.Key_Down:
        case Qt.Key_VolumeDown:
            controller.playback.decreaseVolume();
            break;
        case Qt.Key_M:
        case Qt.Key_VolumeMute:
            controller.playback.toggleMute();
            break;
        case Qt.Key_Right:
            _seekBySeconds(5);
            break;
        case Qt.Key_Left:
            _seekBySeconds(-5);
            break;
        default:
            event.accepted = false;
        }
    }

    Keys.onPressed: event => overlay._handleKey(event)

    Timer {
        id: hideTimer
        interval: overlay.hideDelay
        // While paused the controls stay; they hide once the video plays.
        onTriggered: {
            if (overlay.visible && overlay.controller.playback.isPlaying)
                overlay.controlsVisible = false;
        }
    }

    // Playing again after the timer ran out while paused: the controls go 4 s later.
    Connections {
        // The linter does not see that the area objects are QObjects.
        target: overlay.controller.playback
        function onIsPlayingChanged() {
            if (overlay.controller.playback.isPlaying && overlay.controlsVisible && !hideTimer.running)
                hideTimer.start();
        }
    }

    // Any movement of the pointer over the overlay, controls included. Where
    // the pointer first shows up (it was there when the overlay opened), and a
    // press or release where it already was, are no movements.
    HoverHandler {
        property point lastPosition
        property bool seen: false
        onPointChanged: {
            const moved = seen && (point.position.x !== lastPosition.x || point.position.y !== lastPosition.y);
            seen = true;
            lastPosition = point.position;
            if (moved)
                overlay._resetHideTimer();
        }
    }

    VideoPictureBox {
        objectName: "fullscreenPicture"
        anchors.fill: parent
    }

    // A tap beside the controls shows or hides them.
    MouseArea {
        objectName: "controlsToggleArea"
        anchors.fill: parent
        onClicked: overlay._toggleControls()
    }

    FullscreenControls {
        id: controls
        anchors.fill: parent
        track: overlay.track
        opacity: overlay.controlsVisible ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation {
                duration: 250
            }
        }
    }

    // While the controls are hidden or fading out, the pointer reaches none of them.
    MouseArea {
        objectName: "hiddenControlsShield"
        anchors.fill: parent
        visible: !overlay.controlsVisible
        onClicked: overlay._toggleControls()
    }
}
