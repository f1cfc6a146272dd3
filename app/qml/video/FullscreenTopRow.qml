import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// Leave full screen, the track's title and artist, and the way to the small box.
RowLayout {
    id: row

    required property var track
    readonly property bool hasTrack: track !== undefined && track !== null

    spacing: VelmoraTheme.spacing.md

    IconButton {
        focusPolicy: Qt.NoFocus
        iconName: "arrow_back"
        tooltip: "Salir de Pantalla Completa (ESC)"
        onClicked: AppScope.controller.video.setMode(VelmoraEnums.VideoDisplayMode.Expanded)
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: VelmoraTheme.spacing.hair
        visible: row.hasTrack

        Label {
            objectName: "fullscreenTitle"
            Layout.fillWidth: true
            text: row.hasTrack ? row.track.title : ""
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: VelmoraTheme.typeScale.headlineSmall
            font.weight: Font.Bold
            color: VelmoraTheme.colors.onAccent
        }
        Label {
            Layout.fillWidth: true
            text: row.hasTrack ? row.track.artist : ""
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: VelmoraTheme.typeScale.bodyLarge
            color: VelmoraTheme.tint(VelmoraTheme.colors.onAccent, 0.7)
        }
    }
    Item {
        Layout.fillWidth: true
        visible: !row.hasTrack
    }
    ActionButton {
        focusPolicy: Qt.NoFocus
        text: "Previsualizar"
        iconName: "picture_in_picture_alt"
        onClicked: AppScope.controller.video.setMode(VelmoraEnums.VideoDisplayMode.Preview)
    }
    IconButton {
        focusPolicy: Qt.NoFocus
        iconName: "fullscreen_exit"
        tooltip: "Restaurar ventana"
        onClicked: AppScope.controller.video.setMode(VelmoraEnums.VideoDisplayMode.Expanded)
    }
}
