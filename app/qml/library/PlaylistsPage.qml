pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The playlists as expandable cards, with the button that creates one.
Item {
    id: page

    readonly property LibraryState library: AppScope.controller.library

    function _showCreatePlaylistDialog() {
        createDialog.open();
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: VelmoraTheme.spacing.xl
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: VelmoraTheme.spacing.md

            ColumnLayout {
                Layout.fillWidth: true
                spacing: VelmoraTheme.spacing.hair
                Label {
                    Layout.fillWidth: true
                    text: "Playlists Híbridas"
                    elide: Text.ElideRight
                    font.pixelSize: VelmoraTheme.typeScale.display
                    font.weight: Font.Bold
                    color: VelmoraTheme.colors.white
                }
                Label {
                    Layout.fillWidth: true
                    text: "Mezcla YouTube Vault con tu música local"
                    elide: Text.ElideRight
                    font.pixelSize: VelmoraTheme.typeScale.body
                    color: VelmoraTheme.colors.grey
                }
            }
            ActionButton {
                filled: true
                text: "Nueva"
                iconName: "add"
                onClicked: page._showCreatePlaylistDialog()
            }
        }

        Label {
            objectName: "playlistsEmpty"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.library.playlistCount === 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: "Aún no has creado playlists. Pulsa \"Nueva Playlist\" para empezar."
            font.pixelSize: VelmoraTheme.typeScale.bodyLarge
            color: VelmoraTheme.colors.grey
        }

        ListView {
            objectName: "playlistList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.library.playlistCount > 0
            clip: true
            spacing: 10
            model: page.library.playlists
            delegate: PlaylistCard {
                required property var record
                width: ListView.view.width
                playlist: record
            }
        }
    }

    CreatePlaylistDialog {
        id: createDialog
    }
}
