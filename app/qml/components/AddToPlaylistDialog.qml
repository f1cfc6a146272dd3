pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// Puts one track into a playlist the user picks. Each playlist shows how many
// entries it lists, found in the library or not.
AppDialog {
    id: dialog

    required property var track

    readonly property LibraryState library: AppScope.controller.library
    // Outlives the dialog, so an answer arriving after it has gone finds out.
    readonly property var guard: ({ alive: true })

    Component.onDestruction: guard.alive = false

    title: "Añadir a Playlist"

    Item {
        implicitWidth: 340
        implicitHeight: dialog.library.playlistCount > 0 ? Math.min(list.contentHeight, 320) : empty.implicitHeight

        Label {
            id: empty
            width: parent.width
            visible: dialog.library.playlistCount === 0
            text: "Aún no tienes playlists creadas. Crea una en la pestaña Playlists."
            wrapMode: Text.Wrap
            color: VelmoraTheme.colors.grey
        }

        ListView {
            id: list
            anchors.fill: parent
            visible: !empty.visible
            clip: true
            model: dialog.library.playlists
            delegate: ItemDelegate {
                id: entry

                // The playlist.
                required property var record

                width: ListView.view.width
                text: record.name
                contentItem: RowLayout {
                    spacing: 14
                    MaterialIcon {
                        name: "queue_music"
                        color: VelmoraTheme.colors.cyan
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: VelmoraTheme.spacing.hair
                        Label {
                            Layout.fillWidth: true
                            text: entry.record.name
                            elide: Text.ElideRight
                            color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
                        }
                        Label {
                            text: entry.record.trackIds.length + " canciones"
                            font.pixelSize: VelmoraTheme.typeScale.label
                            color: VelmoraTheme.colors.grey
                        }
                    }
                }
                onClicked: {
                    const guard = dialog.guard;
                    dialog.library.addTrackToPlaylist(entry.record.id, dialog.track).then(() => {
                        if (guard.alive && dialog.visible)
                            dialog.close();
                    });
                }
                Accessible.name: record.name
            }
        }
    }

    actions: ThemedTextButton {
        text: "Cerrar"
        onClicked: dialog.close()
    }
}
