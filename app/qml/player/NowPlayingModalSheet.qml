import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The full player: the current track's picture or artwork, texts, position,
// transport, volume, and chips for the video mode, the console, the sleep
// timer and the queue. With no current track it shows nothing.
BottomSheet {
    id: sheet

    signal consoleRequested

    readonly property AppController controller: AppScope.controller
    readonly property PlaybackState playback: controller.playback
    readonly property var track: readout.track
    readonly property color sourceColor: track ? SourceStyles.color(track.source) : VelmoraTheme.colors.grey
    // Saved: a vault track, or a video with a vault copy (which arrives with a
    // new library count).
    readonly property bool isSaved: !!track && (track.source === VelmoraEnums.TrackSource.Vault
                                                         || (controller.library.vaultTrackCount >= 0
                                                             && controller.video.isVideoDownloadedInVault(track.youtubeVideoId)))
    readonly property var sleepRemaining: playback.sleepTimerRemainingSeconds
    readonly property bool sleepTimerRuns: sleepRemaining !== undefined && sleepRemaining !== null

    // The dialog is made anew each time, with what holds at that moment, and
    // destroys itself once closed.
    function _showSleepTimerDialog() {
        const dialog = sleepTimerDialog.createObject(content, { offersSwitchOff: sleepTimerRuns }) as SleepTimerDialog;
        dialog.open();
    }

    heightFraction: 0.88
    showDragHandle: false
    gradient: Gradient {
        GradientStop {
            position: 0
            color: VelmoraTheme.screens.nowPlayingTop
        }
        GradientStop {
            position: 0.55
            color: VelmoraTheme.screens.nowPlayingMiddle
        }
        GradientStop {
            position: 1
            color: VelmoraTheme.screens.nowPlayingBottom
        }
    }

    PlayerReadout {
        id: readout
    }

    Flickable {
        id: content
        objectName: "nowPlayingContent"
        anchors.fill: parent
        visible: readout.hasTrack
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            x: VelmoraTheme.spacing.xxl
            y: VelmoraTheme.spacing.md
            width: content.width - 2 * VelmoraTheme.spacing.xxl
            spacing: 14

            RowLayout {
                Layout.fillWidth: true
                IconButton {
                    iconName: "keyboard_arrow_down"
                    iconSize: 30
                    tooltip: "Minimizar reproductor"
                    onClicked: sheet.close()
                }
                Item {
                    Layout.fillWidth: true
                }
                Row {
                    objectName: "sourceBadge"
                    spacing: VelmoraTheme.spacing.xs
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: sheet.track ? SourceStyles.icon(sheet.track.source) : ""
                        size: 16
                        color: sheet.sourceColor
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: sheet.track ? SourceStyles.label(sheet.track.source) + " • " + sheet.track.qualityBadge : ""
                        font.pixelSize: VelmoraTheme.typeScale.label
                        font.weight: Font.DemiBold
                        color: sheet.sourceColor
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
                IconButton {
                    readonly property bool isFavorite: !!sheet.track && sheet.track.isFavorite
                    iconName: isFavorite ? "favorite" : "favorite_border"
                    iconColor: isFavorite ? VelmoraTheme.colors.red : VelmoraTheme.colors.white
                    tooltip: isFavorite ? "Quitar de favoritos" : "Añadir a favoritos"
                    onClicked: sheet.controller.library.toggleFavorite(sheet.track)
                }
            }

            NowPlayingMediaArea {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                readout: readout
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: VelmoraTheme.spacing.xxs
                Label {
                    objectName: "sheetTitle"
                    Layout.fillWidth: true
                    text: sheet.track ? sheet.track.title : ""
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: VelmoraTheme.typeScale.headline
                    font.weight: Font.Bold
                    color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
                }
                Label {
                    objectName: "sheetArtist"
                    Layout.fillWidth: true
                    text: sheet.track ? sheet.track.artist : ""
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    font.pixelSize: VelmoraTheme.typeScale.subtitle
                    color: VelmoraTheme.colors.grey
                }
            }

            ActionButton {
                Layout.alignment: Qt.AlignHCenter
                visible: !!sheet.track && !sheet.isSaved && sheet.track.youtubeVideoId.length > 0
                accent: VelmoraTheme.colors.vault
                iconName: "download"
                text: "Descargar en Velmora Vault (Alta Calidad)"
                onClicked: sheet.controller.downloads.downloadToVault(sheet.track)
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                PositionSlider {
                    objectName: "sheetPositionSlider"
                    Layout.fillWidth: true
                    readout: readout
                }
                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        objectName: "sheetTimeText"
                        Layout.fillWidth: true
                        text: readout.timeText
                        font.pixelSize: VelmoraTheme.typeScale.label
                        color: VelmoraTheme.colors.grey
                    }
                    Label {
                        objectName: "sheetTotalText"
                        text: readout.totalText
                        font.pixelSize: VelmoraTheme.typeScale.label
                        color: VelmoraTheme.colors.grey
                    }
                }
            }

            TransportRow {
                Layout.alignment: Qt.AlignHCenter
                spacing: 14
                playDiameter: 68
                spinsWhileBuffering: false
                iconSize: 34
            }

            VolumeControls {
                Layout.fillWidth: true
                readout: readout
                muteColor: readout.isMuted ? VelmoraTheme.colors.red : VelmoraTheme.colors.cyan
                muteTooltip: readout.isMuted ? "Activar sonido" : "Silenciar"
                decreaseIcon: "remove_circle_outline"
                decreaseTooltip: "Bajar volumen (-5% por toque)"
                increaseIcon: "add_circle_outline"
                increaseTooltip: "Subir volumen (+5% por toque)"
                percentColor: readout.isMuted ? VelmoraTheme.colors.red : VelmoraTheme.colors.cyan
            }

            NowPlayingChips {
                Layout.fillWidth: true
                sleepText: sheet.sleepTimerRuns ? "Sleep " + PlayerTimeText.formatDuration(sheet.sleepRemaining) : "Sleep Timer"
                sleepTimerRuns: sheet.sleepTimerRuns
                onVideoChipTapped: {
                    sheet.close();
                    sheet.controller.video.cycleMode();
                }
                onConsoleChipTapped: sheet.consoleRequested()
                onSleepChipTapped: sheet._showSleepTimerDialog()
                onQueueChipTapped: AppMessenger.queueSheetRequested()
            }
        }
    }

    Component {
        id: sleepTimerDialog
        SleepTimerDialog {}
    }
}
