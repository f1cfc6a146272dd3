pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The row of one track in every track list: artwork, texts and where the track
// lives, and every per-track action, which the row asks its list to carry out.
// A tap elsewhere on the row asks to play the track with the row's list as the
// queue.
Rectangle {
    id: tile

    required property var track
    // The list the row belongs to (a list model or an array of tracks).
    required property var queueContext
    // Whether the vault holds the track (a copy of its own, or a finished
    // download) and the download of its video (null when none): roles of the
    // track lists, kept up to date row by row.
    required property bool savedInVault
    required property var download
    // Whether the menu offers deletion from the library.
    property bool showDeleteOption: false

    readonly property AppController controller: AppScope.controller

    readonly property string baseVideoId: track.plainVideoId
    readonly property bool isCurrent: {
        const current = controller.playback.currentTrack;
        if (!current)
            return false;
        return current.id === track.id || (baseVideoId.length > 0 && baseVideoId === current.youtubeVideoId);
    }
    readonly property int effectiveSource: savedInVault ? VelmoraEnums.TrackSource.Vault : track.source
    readonly property color sourceColor: SourceStyles.color(effectiveSource)
    readonly property string sourceLabel: {
        if (isCompact)
            return savedInVault ? "Vault" : track.source === VelmoraEnums.TrackSource.YouTubeStream ? "YouTube" : "Dispositivo";
        return savedInVault ? "Velmora Vault" : SourceStyles.label(track.source);
    }

    readonly property bool isCompact: width < 460 || (Window.window !== null && Window.width < 700)
    readonly property bool isNarrow: width < 380
    readonly property bool offersVaultButton: !isNarrow && (track.youtubeVideoId.length > 0 || track.id.startsWith("yt_")
                                                             || savedInVault)
    readonly property bool hasDuration: track.durationSeconds > 0

    // What the user asked of the row, for its list to carry out (TrackRowActions).
    signal playRequested
    signal queueRequested
    signal downloadRequested
    signal favouriteRequested
    signal deleteRequested

    // Outlives the row, so an answer arriving after it has gone finds out.
    readonly property var guard: ({ alive: true })

    Component.onDestruction: guard.alive = false

    // The dialog and the menu are made when asked for and destroy themselves once closed.
    function _showAddToPlaylistDialog() {
        const dialog = addToPlaylistDialog.createObject(tile, { track: tile.track }) as AddToPlaylistDialog;
        dialog.open();
    }

    function _openRowMenu(anchor: Item) {
        const menu = rowMenu.createObject(anchor) as Menu;
        menu.popup(anchor, 0, anchor.height);
    }

    readonly property real padding: isCompact ? VelmoraTheme.spacing.sm : 10

    implicitHeight: content.implicitHeight + 2 * padding
    radius: VelmoraTheme.radii.tile
    color: isCurrent ? VelmoraTheme.tint(VelmoraTheme.colors.violet, 0.16) : VelmoraTheme.darkTheme.card.color
    border.width: 1
    border.color: isCurrent ? VelmoraTheme.tint(VelmoraTheme.colors.cyan, 0.55) : VelmoraTheme.darkTheme.card.borderColor

    // A tap anywhere the row's own buttons do not take plays the track.
    MouseArea {
        id: rowArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: tile.playRequested()

        Rectangle {
            anchors.fill: parent
            radius: tile.radius
            color: VelmoraTheme.colors.white
            opacity: rowArea.pressed ? 0.06 : rowArea.containsMouse ? 0.03 : 0
        }
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: tile.padding
        spacing: tile.isCompact ? 10 : 14

        TrackArtwork {
            track: tile.track
            size: tile.isCompact ? 46 : 54
            radius: tile.isCompact ? VelmoraTheme.radii.control : VelmoraTheme.radii.lg

            Rectangle {
                objectName: "currentOverlay"
                anchors.fill: parent
                visible: tile.isCurrent
                radius: parent.radius
                color: VelmoraTheme.tint(VelmoraTheme.colors.scrim, 0.45)

                MaterialIcon {
                    anchors.centerIn: parent
                    name: tile.controller.playback.isPlaying ? "equalizer" : "pause"
                    size: 24
                    color: VelmoraTheme.colors.cyan
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3

            Label {
                objectName: "trackTitle"
                Layout.fillWidth: true
                text: tile.track.title
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: tile.isCompact ? VelmoraTheme.typeScale.bodyLarge : VelmoraTheme.typeScale.subtitle
                font.weight: Font.DemiBold
                color: tile.isCurrent ? VelmoraTheme.colors.cyan : VelmoraTheme.darkTheme.colorScheme.surfaceContent
            }
            Label {
                objectName: "trackArtist"
                Layout.fillWidth: true
                text: tile.isCompact && tile.hasDuration ? tile.track.artist + " • " + tile.track.formattedDuration
                                                         : tile.track.artist
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: tile.isCompact ? VelmoraTheme.typeScale.label : VelmoraTheme.typeScale.body
                color: VelmoraTheme.colors.grey
            }
            Row {
                spacing: VelmoraTheme.spacing.xs

                Rectangle {
                    objectName: "sourceBadge"
                    width: badgeRow.implicitWidth + 12
                    height: badgeRow.implicitHeight + 4
                    radius: VelmoraTheme.radii.sm
                    color: VelmoraTheme.tint(tile.sourceColor, 0.16)
                    border.width: 1
                    border.color: VelmoraTheme.tint(tile.sourceColor, 0.45)

                    Row {
                        id: badgeRow
                        anchors.centerIn: parent
                        spacing: VelmoraTheme.spacing.xxs
                        MaterialIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: SourceStyles.icon(tile.effectiveSource)
                            size: 12
                            color: tile.sourceColor
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: tile.sourceLabel
                            font.pixelSize: tile.isCompact ? VelmoraTheme.typeScale.tiny : VelmoraTheme.typeScale.caption
                            font.weight: Font.DemiBold
                            color: tile.sourceColor
                        }
                    }
                }
                Label {
                    objectName: "qualityBadge"
                    visible: !tile.isCompact
                    text: tile.track.qualityBadge
                    font.pixelSize: VelmoraTheme.typeScale.caption
                    color: VelmoraTheme.colors.grey
                    leftPadding: VelmoraTheme.spacing.xs
                    rightPadding: VelmoraTheme.spacing.xs
                    topPadding: VelmoraTheme.spacing.hair
                    bottomPadding: VelmoraTheme.spacing.hair
                    background: Rectangle {
                        radius: VelmoraTheme.radii.sm
                        color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.06)
                    }
                }
                Label {
                    objectName: "sizeText"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !tile.isCompact && text.length > 0
                    text: tile.track.formattedSize
                    font.pixelSize: VelmoraTheme.typeScale.caption
                    color: VelmoraTheme.colors.grey
                }
            }
        }

        Label {
            objectName: "durationText"
            visible: !tile.isCompact && tile.hasDuration
            text: tile.track.formattedDuration
            font.pixelSize: VelmoraTheme.typeScale.body
            color: VelmoraTheme.colors.grey
        }

        AbstractButton {
            id: queueChip
            objectName: "queueChip"
            visible: !tile.isNarrow
            text: "Cola"
            implicitHeight: 28
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            leftPadding: VelmoraTheme.spacing.sm
            rightPadding: VelmoraTheme.spacing.sm
            hoverEnabled: true
            onClicked: tile.queueRequested()
            contentItem: Row {
                spacing: VelmoraTheme.spacing.xxs
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "queue_music"
                    size: 16
                    color: VelmoraTheme.colors.cyan
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Cola"
                    font.pixelSize: VelmoraTheme.typeScale.label
                    font.weight: Font.DemiBold
                    color: VelmoraTheme.colors.cyan
                }
            }
            background: Rectangle {
                radius: VelmoraTheme.radii.tile
                color: queueChip.hovered ? VelmoraTheme.tint(VelmoraTheme.colors.cyan, 0.10) : "transparent"
                border.width: 1
                border.color: VelmoraTheme.tint(VelmoraTheme.colors.cyan, 0.6)
            }
            ToolTip.visible: hovered
            ToolTip.text: "Añadir a la cola"
            ToolTip.delay: 500
            Accessible.role: Accessible.Button
            Accessible.name: text
        }

        VaultActionButton {
            visible: tile.offersVaultButton
            saved: tile.savedInVault
            task: tile.download
            onDownloadRequested: tile.downloadRequested()
        }

        IconButton {
            iconName: tile.track.isFavorite ? "favorite" : "favorite_border"
            iconColor: tile.track.isFavorite ? VelmoraTheme.colors.red : VelmoraTheme.colors.grey
            tooltip: tile.track.isFavorite ? "Quitar de favoritos" : "Añadir a favoritos"
            onClicked: tile.favouriteRequested()
        }

        IconButton {
            id: menuButton
            iconName: "more_vert"
            iconColor: VelmoraTheme.colors.grey
            // The toolkit's own wording for a menu button, kept in English.
            tooltip: "Show menu"
            onClicked: tile._openRowMenu(menuButton)
        }
    }

    Component {
        id: rowMenu
        Menu {
            id: menu

            onClosed: destroy()

            // Deletion is offered only where the row asks for it.
            Component.onCompleted: {
                if (!tile.showDeleteOption)
                    menu.removeItem(deleteEntry);
            }

            RowMenuItem {
                iconName: "queue_music"
                text: "Añadir a la cola"
                onTriggered: tile.queueRequested()
            }
            RowMenuItem {
                iconName: "playlist_add"
                text: "Guardar en Playlist"
                onTriggered: tile._showAddToPlaylistDialog()
            }
            RowMenuItem {
                id: deleteEntry
                iconName: "delete_outline"
                color: VelmoraTheme.colors.red
                text: "Eliminar de la biblioteca"
                onTriggered: tile.deleteRequested()
            }
        }
    }

    Component {
        id: addToPlaylistDialog
        AddToPlaylistDialog {
            onClosed: destroy()
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: track.title
}
