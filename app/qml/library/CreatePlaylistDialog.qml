import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// Makes a playlist from a name and an optional description. Every opening
// starts with both fields empty; a name of spaces only creates nothing. While
// the playlist is being saved "Crear" takes no press, so a double click makes
// one playlist; a failed save offers it again.
AppDialog {
    id: dialog

    readonly property LibraryState library: AppScope.controller.library
    // Outlives the dialog's page, so an answer arriving after it has gone finds out.
    readonly property var guard: ({ alive: true })
    property bool saving: false

    function _create() {
        if (saving || nameField.text.trim().length === 0)
            return;
        saving = true;
        const guard = dialog.guard;
        library.createPlaylist(nameField.text, descriptionField.text).then(() => {
            if (!guard.alive)
                return;
            dialog.saving = false;
            if (dialog.visible)
                dialog.close();
        }, () => {
            if (guard.alive)
                dialog.saving = false;
        });
    }

    Component.onDestruction: guard.alive = false
    onAboutToShow: {
        saving = false;
        nameField.clear();
        descriptionField.clear();
        nameField.forceActiveFocus();
    }

    title: "Crear Nueva Playlist"

    ColumnLayout {
        implicitWidth: 340
        spacing: VelmoraTheme.spacing.xs

        Label {
            text: "Nombre de la Playlist"
            font.pixelSize: VelmoraTheme.typeScale.label
            color: VelmoraTheme.colors.grey
        }
        TextField {
            id: nameField
            Layout.fillWidth: true
            placeholderText: "Ej. Favoritas HQ & Locales"
            Accessible.name: "Nombre de la Playlist"
        }
        Label {
            Layout.topMargin: 10
            text: "Descripción (opcional)"
            font.pixelSize: VelmoraTheme.typeScale.label
            color: VelmoraTheme.colors.grey
        }
        TextField {
            id: descriptionField
            Layout.fillWidth: true
            Accessible.name: "Descripción (opcional)"
        }
    }

    actions: [
        ThemedTextButton {
            text: "Cancelar"
            onClicked: dialog.close()
        },
        ActionButton {
            filled: true
            text: "Crear"
            enabled: !dialog.saving
            onClicked: dialog._create()
        }
    ]
}
