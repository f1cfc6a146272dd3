pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The playlists as expandable cards, with the button that creates one.
Item {
    id: page

    readonly property var library: AppScope.controller ? AppScope.controller.library : null

    function _showCreatePlaylistDialog() {
        createDialog.open();
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: "Playlists Híbridas"
                    elide: Text.ElideRight
                    font.pixelSize: 24
                    font.weight: Font.Bold
                    color: "#FFFFFF"
                }
                Label {
                    Layout.fillWidth: true
                    text: "Mezcla YouTube Vault con tu música local"
                    elide: Text.ElideRight
                    font.pixelSize: 13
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
            visible: page.library !== null && page.library.playlistCount === 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: "Aún no has creado playlists. Pulsa \"Nueva Playlist\" para empezar."
            font.pixelSize: 14
            color: VelmoraTheme.colors.grey
        }

        ListView {
            objectName: "playlistList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.library !== null && page.library.playlistCount > 0
            clip: true
            spacing: 10
            model: page.library ? page.library.playlists : null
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
