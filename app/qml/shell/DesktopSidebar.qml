pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The wide layout's navigation: the logo header, the page entries and a
// summary of where the library's tracks are kept.
Rectangle {
    id: sidebar

    required property int selectedTab
    // The video page's entry exists only while there is a picture to show.
    required property bool showsVideoEntry

    signal entryChosen(int index)

    readonly property AppController controller: AppScope.controller

    implicitWidth: 265
    color: VelmoraTheme.colors.panel

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.margins: 20
            Layout.bottomMargin: 16
            spacing: 12

            Rectangle {
                implicitWidth: 44
                implicitHeight: 44
                radius: VelmoraTheme.radii.lg
                color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.06)
                clip: true

                Image {
                    id: logo
                    objectName: "logoImage"
                    anchors.fill: parent
                    source: "qrc:/qt/qml/Velmora/assets/images/logo.png"
                    sourceSize.width: 88
                    sourceSize.height: 88
                    fillMode: Image.PreserveAspectCrop
                    visible: status === Image.Ready
                }
                MaterialIcon {
                    objectName: "logoFallback"
                    anchors.centerIn: parent
                    visible: logo.status !== Image.Ready
                    name: "graphic_eq"
                    size: 26
                    color: VelmoraTheme.colors.cyan
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    text: "Velmora"
                    font.pixelSize: VelmoraTheme.typeScale.headlineSmall
                    font.weight: Font.Bold
                    color: VelmoraTheme.colors.white
                }
                Label {
                    Layout.fillWidth: true
                    text: "iOS • Android • Windows"
                    elide: Text.ElideRight
                    font.pixelSize: VelmoraTheme.typeScale.caption
                    color: VelmoraTheme.colors.grey
                }
            }
        }

        Flickable {
            id: entries
            objectName: "sidebarEntries"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: column.implicitHeight + 24
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: column
                x: 12
                width: entries.width - 24
                spacing: 4

                Repeater {
                    model: [
                        { icon: "travel_explore", label: "Buscador YouTube HQ" },
                        { icon: "library_music", label: "Mi Biblioteca" },
                        { icon: "storage", label: "Vault & Dispositivo" },
                        { icon: "queue_music", label: "Playlists Híbridas" },
                        { icon: "tune", label: "Consola Ecualizador" },
                        { icon: "smart_display", label: "Reproductor Video" }
                    ]
                    delegate: NavItem {
                        required property var modelData
                        Layout.fillWidth: true
                        visible: index !== ShellPage.Video || sidebar.showsVideoEntry
                        iconName: modelData.icon
                        label: modelData.label
                        badgeCount: sidebar.badgeCountFor(index)
                        badgeText: sidebar.badgeTextFor(index)
                        selected: index === sidebar.selectedTab
                        onClicked: sidebar.entryChosen(index)
                    }
                }

                StorageSummary {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                }
            }
        }
    }

    function badgeCountFor(index: int): int {
        switch (index) {
        case ShellPage.Library:
            return controller.library.trackCount;
        case ShellPage.Storage:
            return controller.downloads.activeCount;
        case ShellPage.Playlists:
            return controller.library.playlistCount;
        default:
            return 0;
        }
    }

    function badgeTextFor(index: int): string {
        if (index === ShellPage.Console && controller.sound.autoConsole)
            return "AUTO IA";
        return index === ShellPage.Video ? "HD" : "";
    }
}
