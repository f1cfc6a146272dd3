pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The home screen. Until its pages exist it presents the theme itself.
Item {
    id: shell

    readonly property alias swatchList: swatchList

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 24

        Label {
            text: "Velmora"
            font.pixelSize: 34
            font.weight: Font.Bold
            color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
        }

        ThemedCard {
            Layout.fillWidth: true
            Layout.preferredHeight: 120

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 20
                Label {
                    text: "Volumen"
                    color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
                }
                ThemedSlider {
                    Layout.fillWidth: true
                    value: AppScope.controller ? AppScope.controller.volume : 0
                    enabled: false
                }
            }
        }

        ListView {
            id: swatchList
            objectName: "swatchList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 8
            model: [
                VelmoraTheme.darkTheme.colorScheme.primary,
                VelmoraTheme.darkTheme.colorScheme.secondary,
                VelmoraTheme.darkTheme.colorScheme.error,
                VelmoraTheme.darkTheme.colorScheme.surface,
                VelmoraTheme.darkTheme.card.color,
                VelmoraTheme.darkTheme.snackBar.background,
                VelmoraTheme.darkTheme.colorScheme.background,
                VelmoraTheme.darkTheme.slider.activeTrack
            ]
            delegate: ThemedCard {
                required property color modelData
                width: ListView.view.width
                height: 96
                Rectangle {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 20
                    width: 56
                    height: 56
                    radius: 12
                    color: parent.modelData
                }
            }
        }
    }
}
