import QtQuick
import QtQuick.Layouts
import Velmora

// Stands for the expanded video stage until it is built: its name and the
// actions the shell hands it, in both its forms.
Item {
    id: stage

    required property bool isSplitView

    signal back
    signal maximize
    signal showLibrary

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: stage.isSplitView ? 12 : 20
        spacing: 8

        IconButton {
            visible: !stage.isSplitView
            iconName: "arrow_back"
            tooltip: "Volver a la vista anterior"
            onClicked: stage.back()
        }
        Item {
            Layout.fillWidth: true
        }
        IconButton {
            visible: stage.isSplitView
            iconName: "open_in_full"
            tooltip: "Maximizar video (Ocultar lista)"
            onClicked: stage.maximize()
        }
        ThemedTextButton {
            visible: !stage.isSplitView
            text: "Biblioteca al lado"
            iconName: "view_sidebar"
            color: VelmoraTheme.colors.cyan
            onClicked: stage.showLibrary()
        }
    }

    PagePlaceholder {
        anchors.fill: parent
        pageName: "Reproductor Video"
    }
}
