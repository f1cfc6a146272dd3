import QtQuick
import QtQuick.Layouts
import Velmora

// The wide bar's tools, right-aligned: save, video mode, volume, console and
// the full player. When the room is short the whole group is drawn smaller
// rather than cut off.
Item {
    id: tools

    required property PlayerReadout readout

    signal consoleRequested
    signal openRequested

    readonly property AppController controller: AppScope.controller
    readonly property var track: readout.track
    readonly property bool offersSave: !!track && track.source === VelmoraEnums.TrackSource.YouTubeStream
                                       && controller.library.vaultTrackCount >= 0
                                       && !controller.video.isVideoDownloadedInVault(track.youtubeVideoId)
    readonly property real fitScale: Math.min(1, width / Math.max(1, row.implicitWidth))

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        objectName: "toolsRow"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: VelmoraTheme.spacing.hair
        scale: tools.fitScale
        transformOrigin: Item.Right

        IconButton {
            visible: tools.offersSave
            iconName: "download_for_offline"
            iconColor: VelmoraTheme.colors.cyan
            tooltip: "Guardar en Velmora Vault"
            onClicked: tools.controller.downloads.downloadToVault(tools.track)
        }
        VideoModeMenuChip {
            visible: tools.controller.video.hasVideo
            Layout.rightMargin: VelmoraTheme.spacing.xxs
        }
        VolumeControls {
            readout: tools.readout
            buttonSize: 36
            sliderWidth: 76
            muteColor: tools.readout.isMuted ? VelmoraTheme.colors.red
                                             : tools.readout.volume > 0.8 ? VelmoraTheme.colors.cyan : VelmoraTheme.colors.grey
            muteTooltip: tools.readout.isMuted ? "Silenciado (Click para activar sonido)" : "Silenciar volumen"
            decreaseTooltip: "Bajar volumen (-5%)"
            increaseTooltip: "Subir volumen (+5%)"
            percentColor: tools.readout.isMuted ? VelmoraTheme.colors.red
                                                : tools.readout.volume > 0.85 ? VelmoraTheme.colors.cyan : VelmoraTheme.colors.grey
        }
        IconButton {
            objectName: "consoleButton"
            iconName: "tune"
            iconColor: tools.controller.sound.autoConsole ? VelmoraTheme.colors.cyan : VelmoraTheme.colors.grey
            tooltip: "Consola Ecualizador & DSP"
            onClicked: tools.consoleRequested()
        }
        IconButton {
            iconName: "open_in_full"
            tooltip: "Abrir reproductor completo"
            onClicked: tools.openRequested()
        }
    }
}
