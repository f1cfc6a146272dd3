import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// A small box over the page with the picture of the current track, cropped to
// fill it, under a title bar with the mode buttons. The pointer over it shows
// the play button and the times.
Rectangle {
    id: previewBox

    // Whether the window is at least 860 wide.
    required property bool isWide

    readonly property var controller: AppScope.controller
    readonly property var track: controller ? controller.playback.currentTrack : undefined
    readonly property bool shown: track !== undefined && track !== null && controller.video.hasVideo
    readonly property real boxWidth: isWide ? 340 : 260
    readonly property bool isHovered: hover.hovered
    // The player's duration once it knows one of at least a second, else the track's own.
    readonly property real shownDuration: !controller ? 0
                                          : controller.playback.duration >= 1000 ? controller.playback.duration
                                          : shown ? track.durationSeconds * 1000 : 0

    visible: shown
    implicitWidth: shown ? boxWidth : 0
    implicitHeight: shown ? boxWidth * 0.5625 + 42 : 0
    width: implicitWidth
    height: implicitHeight
    radius: 14
    color: "#000000"
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.12)
    clip: true

    function setMode(mode) {
        controller.video.setMode(mode);
    }

    HoverHandler {
        id: hover
    }

    RowLayout {
        id: titleBar
        objectName: "previewTitleBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 42
        anchors.leftMargin: 12
        anchors.rightMargin: 4
        spacing: 2

        MaterialIcon {
            name: "play_circle_filled"
            size: 18
            color: VelmoraTheme.colors.cyan
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: 6
            text: previewBox.shown ? previewBox.track.title : ""
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
        }
        IconButton {
            iconName: "open_in_full"
            iconSize: 18
            tooltip: "Agrandar (Ventana Principal)"
            onClicked: previewBox.setMode(EnumValues.videoExpanded)
        }
        IconButton {
            iconName: "fullscreen"
            iconSize: 18
            tooltip: "Pantalla Completa"
            onClicked: previewBox.setMode(EnumValues.videoFullscreen)
        }
        IconButton {
            iconName: "close"
            iconSize: 18
            tooltip: "Ocultar video"
            onClicked: previewBox.setMode(EnumValues.videoHidden)
        }
    }

    VideoPictureBox {
        objectName: "previewPicture"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.leftMargin: 1
        anchors.rightMargin: 1
        height: previewBox.boxWidth * 0.5625 - 1
        letterboxed: false

        Rectangle {
            objectName: "previewHoverLayer"
            anchors.fill: parent
            visible: previewBox.isHovered
            color: Qt.rgba(0, 0, 0, 0.45)

            PlayPauseButton {
                anchors.centerIn: parent
                diameter: 48
                spinsWhileBuffering: false
            }
            Label {
                objectName: "previewPosition"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: 8
                text: PlayerTimeText.formatDuration((previewBox.controller ? previewBox.controller.playback.position : 0) / 1000)
                font.pixelSize: 11
                color: "#FFFFFF"
            }
            Label {
                objectName: "previewDuration"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 8
                text: PlayerTimeText.formatDuration(previewBox.shownDuration / 1000)
                font.pixelSize: 11
                color: "#FFFFFF"
            }
        }
    }
}
