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

    readonly property AppController controller: AppScope.controller
    readonly property var track: controller.playback.currentTrack
    readonly property bool shown: track !== undefined && track !== null && controller.video.hasVideo
    readonly property real boxWidth: isWide ? 340 : 260
    readonly property bool isHovered: hover.hovered
    // The player's duration once it knows one of at least a second, else the track's own.
    // The engine's times are 64-bit integers, a type the linter does not know; the lines
    // that read them are marked.
    readonly property real shownDuration: controller.playback.duration >= 1000 ? controller.playback.duration
                                          : shown ? track.durationSeconds * 1000 : 0

    visible: shown
    implicitWidth: shown ? boxWidth : 0
    implicitHeight: shown ? boxWidth * 0.5625 + 42 : 0
    width: implicitWidth
    height: implicitHeight
    radius: VelmoraTheme.radii.tile
    color: VelmoraTheme.colors.black
    border.width: 1
    border.color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.12)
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
        anchors.leftMargin: VelmoraTheme.spacing.md
        anchors.rightMargin: VelmoraTheme.spacing.xxs
        spacing: VelmoraTheme.spacing.hair

        MaterialIcon {
            name: "play_circle_filled"
            size: 18
            color: VelmoraTheme.colors.cyan
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: VelmoraTheme.spacing.xs
            text: previewBox.shown ? previewBox.track.title : ""
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: VelmoraTheme.typeScale.body
            font.weight: Font.DemiBold
            color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
        }
        IconButton {
            iconName: "open_in_full"
            iconSize: 18
            tooltip: "Agrandar (Ventana Principal)"
            onClicked: previewBox.setMode(VelmoraEnums.VideoDisplayMode.Expanded)
        }
        IconButton {
            iconName: "fullscreen"
            iconSize: 18
            tooltip: "Pantalla Completa"
            onClicked: previewBox.setMode(VelmoraEnums.VideoDisplayMode.Fullscreen)
        }
        IconButton {
            iconName: "close"
            iconSize: 18
            tooltip: "Ocultar video"
            onClicked: previewBox.setMode(VelmoraEnums.VideoDisplayMode.Hidden)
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
            color: VelmoraTheme.tint(VelmoraTheme.colors.scrim, 0.45)

            PlayPauseButton {
                anchors.centerIn: parent
                diameter: 48
                spinsWhileBuffering: false
            }
            Label {
                objectName: "previewPosition"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: VelmoraTheme.spacing.sm
                text: PlayerTimeText.formatDuration(previewBox.controller.playback.position / 1000)
                font.pixelSize: VelmoraTheme.typeScale.caption
                color: VelmoraTheme.colors.onAccent
            }
            Label {
                objectName: "previewDuration"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: VelmoraTheme.spacing.sm
                text: PlayerTimeText.formatDuration(previewBox.shownDuration / 1000)
                font.pixelSize: VelmoraTheme.typeScale.caption
                color: VelmoraTheme.colors.onAccent
            }
        }
    }
}
