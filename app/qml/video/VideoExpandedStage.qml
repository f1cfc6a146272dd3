import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The large picture of the current track: beside another page (split form) or
// as a page of its own (full form), with a header of the track and the mode
// buttons. Without a current track it offers the way back instead.
Item {
    id: stage

    required property bool isSplitView

    // Back; also the empty state's button.
    signal back
    // Split form: leave the split for the full form.
    signal maximize
    // Full form: put a library page back beside the stage.
    signal showLibrary

    readonly property AppController controller: AppScope.controller
    readonly property var track: controller.playback.currentTrack
    readonly property bool hasTrack: track !== undefined && track !== null
    readonly property int sideMargin: isSplitView ? VelmoraTheme.spacing.md : VelmoraTheme.spacing.xl
    // An audio copy of a track that has a video online: the stream with picture is a tap away.
    readonly property bool offersVideoStream: hasTrack && track.localFilePath.length > 0 && !track.hasVideoFile
                                              && (track.youtubeVideoId.length > 0 || track.source === VelmoraEnums.TrackSource.Vault)
    readonly property bool isLoading: controller.playback.isBuffering || controller.playback.isLoadingTrack

    function setMode(mode) {
        controller.video.setMode(mode);
    }

    ColumnLayout {
        objectName: "videoEmptyState"
        anchors.centerIn: parent
        visible: !stage.hasTrack
        spacing: VelmoraTheme.spacing.lg

        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "video_library"
            size: 72
            color: VelmoraTheme.colors.grey
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "No hay ningún video en reproducción"
            font.pixelSize: VelmoraTheme.typeScale.titleLarge
            color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
        }
        ActionButton {
            Layout.alignment: Qt.AlignHCenter
            text: "Buscar videos en YouTube"
            iconName: "travel_explore"
            filled: true
            onClicked: stage.back()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        visible: stage.hasTrack
        spacing: 0

        RowLayout {
            objectName: "videoStageHeader"
            Layout.fillWidth: true
            Layout.leftMargin: stage.sideMargin
            Layout.rightMargin: stage.sideMargin
            Layout.topMargin: VelmoraTheme.spacing.sm
            spacing: VelmoraTheme.spacing.sm

            IconButton {
                visible: !stage.isSplitView
                iconName: "arrow_back"
                tooltip: "Volver a la vista anterior"
                onClicked: stage.back()
            }
            VideoHdBadge {}
            ColumnLayout {
                Layout.fillWidth: true
                spacing: VelmoraTheme.spacing.hair

                Label {
                    objectName: "videoStageTitle"
                    Layout.fillWidth: true
                    text: stage.hasTrack ? stage.track.title : ""
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.pixelSize: stage.isSplitView ? VelmoraTheme.typeScale.subtitle : VelmoraTheme.typeScale.titleMedium
                    font.weight: Font.Bold
                    color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
                }
                Label {
                    objectName: "videoStageSubtitle"
                    Layout.fillWidth: true
                    text: stage.hasTrack ? stage.track.artist + " • " + stage.track.album : ""
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.pixelSize: VelmoraTheme.typeScale.label
                    color: VelmoraTheme.colors.grey
                }
            }
            IconButton {
                visible: stage.isSplitView
                iconName: "open_in_full"
                tooltip: "Maximizar video (Ocultar lista)"
                onClicked: stage.maximize()
            }
            ThemedTextButton {
                visible: !stage.isSplitView
                text: "Biblioteca al lado"
                iconName: "view_sidebar"
                color: VelmoraTheme.colors.cyan
                onClicked: stage.showLibrary()
            }
            IconButton {
                iconName: "picture_in_picture_alt"
                tooltip: "Previsualizar en miniatura (PiP)"
                onClicked: stage.setMode(VelmoraEnums.VideoDisplayMode.Preview)
            }
            IconButton {
                iconName: "fullscreen"
                tooltip: "Pantalla Completa"
                onClicked: stage.setMode(VelmoraEnums.VideoDisplayMode.Fullscreen)
            }
            IconButton {
                iconName: "videocam_off"
                tooltip: "Ocultar video"
                onClicked: stage.setMode(VelmoraEnums.VideoDisplayMode.Hidden)
            }
        }

        VideoPictureBox {
            objectName: "videoArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: stage.isSplitView ? 10 : VelmoraTheme.spacing.lg
            // The picture is here only in its own mode: hidden shows none, and the
            // floating box or the overlay show it elsewhere.
            drawsPicture: stage.controller.video.mode === VelmoraEnums.VideoDisplayMode.Expanded

            AudioVaultVideoButton {
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: VelmoraTheme.spacing.md
                visible: stage.offersVideoStream
                onClicked: stage.controller.video.switchToVideoStream()
            }
            VideoLoadingLayer {
                anchors.fill: parent
                visible: stage.isLoading
            }
        }
    }
}
