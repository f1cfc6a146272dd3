pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// One playlist: its tracks that are in the library, how many, and the buttons
// that play or delete it. A tap on the header opens or closes its rows; it
// starts closed.
Rectangle {
    id: card

    required property var playlist

    property bool expanded: false

    readonly property AppController controller: AppScope.controller
    // The playlist's tracks, following the library and the playlist.
    readonly property RecordListModel tracks: controller.library.playlistTracks(playlist.id)

    implicitHeight: column.implicitHeight
    radius: VelmoraTheme.darkTheme.card.radius
    color: VelmoraTheme.darkTheme.card.color
    border.width: 1
    border.color: VelmoraTheme.darkTheme.card.borderColor

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        Item {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 24

            MouseArea {
                anchors.fill: parent
                onClicked: card.expanded = !card.expanded
            }

            RowLayout {
                id: header
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: VelmoraTheme.spacing.sm
                spacing: 14

                Rectangle {
                    implicitWidth: 48
                    implicitHeight: 48
                    radius: VelmoraTheme.radii.lg
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop {
                            position: 0
                            color: VelmoraTheme.colors.violet
                        }
                        GradientStop {
                            position: 1
                            color: VelmoraTheme.colors.cyan
                        }
                    }
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: "queue_music"
                        color: VelmoraTheme.colors.onAccent
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: VelmoraTheme.spacing.hair
                    Label {
                        Layout.fillWidth: true
                        text: card.playlist.name
                        elide: Text.ElideRight
                        font.pixelSize: VelmoraTheme.typeScale.subtitle
                        font.weight: Font.Bold
                        color: VelmoraTheme.colors.white
                    }
                    Label {
                        objectName: "playlistSubtitle"
                        Layout.fillWidth: true
                        text: card.tracks.count + " canciones • "
                              + (card.playlist.description.length > 0 ? card.playlist.description : "Playlist híbrida")
                        elide: Text.ElideRight
                        font.pixelSize: VelmoraTheme.typeScale.label
                        color: VelmoraTheme.colors.grey
                    }
                }
                IconButton {
                    visible: card.tracks.count > 0
                    iconName: "play_circle_fill"
                    iconSize: 30
                    iconColor: VelmoraTheme.colors.cyan
                    tooltip: "Reproducir Playlist"
                    onClicked: card.controller.playback.playTrack(card.tracks.get(0), card.tracks)
                }
                IconButton {
                    iconName: "delete_outline"
                    iconColor: VelmoraTheme.colors.grey
                    tooltip: "Eliminar Playlist"
                    onClicked: card.controller.library.deletePlaylist(card.playlist.id)
                }
            }
        }

        ColumnLayout {
            objectName: "playlistRows"
            Layout.fillWidth: true
            Layout.leftMargin: VelmoraTheme.spacing.md
            Layout.rightMargin: VelmoraTheme.spacing.md
            Layout.bottomMargin: VelmoraTheme.spacing.md
            visible: card.expanded
            spacing: VelmoraTheme.spacing.sm

            Label {
                Layout.fillWidth: true
                visible: card.tracks.count === 0
                text: "Playlist vacía. Usa el menú de 3 puntos en cualquier canción para añadirla."
                wrapMode: Text.Wrap
                font.pixelSize: VelmoraTheme.typeScale.body
                color: VelmoraTheme.colors.grey
            }
            Repeater {
                // Built only while the card is open.
                model: card.expanded ? card.tracks : null
                delegate: TrackTile {
                    required property var record
                    Layout.fillWidth: true
                    track: record
                    queueContext: card.tracks
                    Component.onCompleted: TrackRowActions.follow(this)
                }
            }
        }
    }

    Accessible.role: Accessible.List
    Accessible.name: playlist.name
}
