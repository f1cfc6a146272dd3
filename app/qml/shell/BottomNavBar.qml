pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The narrow layout's navigation: five destinations. The video page has none,
// so while it is shown the first destination is highlighted.
Rectangle {
    id: bar

    required property int selectedTab

    signal destinationChosen(int index)

    readonly property int highlighted: selectedTab !== ShellPage.Video ? selectedTab : ShellPage.YouTube

    implicitHeight: 64
    color: VelmoraTheme.colors.panel

    Rectangle {
        width: parent.width
        height: 1
        color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.06)
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: [
                { icon: "travel_explore", label: "Buscar" },
                { icon: "library_music", label: "Biblioteca" },
                { icon: "shield", label: "Bóveda" },
                { icon: "queue_music", label: "Playlists" },
                { icon: "tune", label: "Consola" }
            ]
            delegate: AbstractButton {
                id: destination

                required property int index
                required property var modelData
                readonly property bool selected: index === bar.highlighted

                Layout.fillWidth: true
                Layout.fillHeight: true
                onClicked: bar.destinationChosen(index)

                contentItem: Column {
                    topPadding: 8
                    spacing: 4

                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 56
                        height: 28
                        radius: VelmoraTheme.radii.tile
                        color: destination.selected ? VelmoraTheme.tint(VelmoraTheme.colors.violet, 0.45) : "transparent"

                        MaterialIcon {
                            anchors.centerIn: parent
                            name: destination.modelData.icon
                            size: 22
                            color: destination.selected ? VelmoraTheme.colors.cyan : VelmoraTheme.colors.grey
                        }
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: destination.modelData.label
                        font.pixelSize: VelmoraTheme.typeScale.label
                        font.weight: destination.selected ? Font.Bold : Font.Normal
                        color: destination.selected ? VelmoraTheme.colors.cyan : VelmoraTheme.colors.grey
                    }
                }

                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: selected
            }
        }
    }
}
