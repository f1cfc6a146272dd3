import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The full player's picture: the video in a 16:9 box while the track has
// video, with "Ver Video HD" for a local audio file that has a video online
// and a loading layer while a stream opens; otherwise the artwork.
Item {
    id: area

    required property PlayerReadout readout

    readonly property AppController controller: AppScope.controller
    readonly property var track: readout.track
    readonly property bool hasVideo: controller.video.hasVideo
    readonly property bool isLoading: controller.playback.isBuffering || controller.playback.isLoadingTrack
    readonly property bool offersVideoStream: !!track && track.localFilePath.length > 0 && !track.hasVideoFile
                                              && (track.youtubeVideoId.length > 0 || track.source === VelmoraEnums.TrackSource.Vault)

    implicitHeight: hasVideo ? Math.round(width * 9 / 16) : 220

    Rectangle {
        objectName: "videoBox"
        anchors.fill: parent
        visible: area.hasVideo
        radius: VelmoraTheme.radii.card
        color: VelmoraTheme.colors.black
        clip: true

        VideoView {
            anchors.fill: parent
            videoOutput: area.controller.video.output
        }

        ActionButton {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 10
            visible: area.offersVideoStream
            filled: true
            accent: VelmoraTheme.tint(VelmoraTheme.colors.scrim, 0.65)
            iconName: "hd"
            text: "Ver Video HD"
            onClicked: area.controller.video.switchToVideoStream()
        }

        Rectangle {
            objectName: "videoLoadingLayer"
            anchors.fill: parent
            visible: area.isLoading
            color: VelmoraTheme.tint(VelmoraTheme.colors.scrim, 0.72)

            // Taps on the layer do not reach the picture's buttons beneath.
            MouseArea {
                anchors.fill: parent
            }
            ColumnLayout {
                anchors.centerIn: parent
                spacing: VelmoraTheme.spacing.md
                BusyIndicator {
                    Layout.alignment: Qt.AlignHCenter
                    running: parent.visible
                    Material.accent: VelmoraTheme.colors.cyan
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Cargando stream de video HD..."
                    font.pixelSize: VelmoraTheme.typeScale.body
                    color: VelmoraTheme.colors.onAccent
                }
            }
        }
    }

    TrackArtwork {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !area.hasVideo
        track: area.track
        size: 220
        radius: VelmoraTheme.radii.sheet
    }
}
