pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The unified library: every track of the vault and the device, narrowed by a
// filter chip and a text filter. The text and the chip row's position are kept
// by the shell, so they survive a visit to another page.
Item {
    id: page

    // What the shell kept from the last visit.
    required property string keptFilterText
    required property real keptChipRowOffset

    signal filterEdited(string text)
    signal chipRowMoved(real offset)
    // The empty state's buttons lead to other pages.
    signal pageRequested(int index)

    readonly property LibraryState library: AppScope.controller.library
    readonly property RecordListModel filtered: library.filteredTracks
    readonly property bool isEmpty: filtered.count === 0
    // How far the chip row's button moves it, and how near its end counts as the end.
    readonly property real chipStep: 140
    readonly property real chipEndSlack: 10

    function _playAll() {
        AppScope.controller.playback.playTrack(filtered.get(0), filtered);
    }

    function _scrollChipRow() {
        const largest = Math.max(0, chips.contentWidth - chips.width);
        chipScroll.to = chips.contentX >= largest - chipEndSlack ? 0 : chips.contentX + chipStep;
        chipScroll.restart();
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
                    text: "Mi Biblioteca Unificada"
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: VelmoraTheme.typeScale.display
                    font.weight: Font.Bold
                    color: VelmoraTheme.colors.white
                }
                Label {
                    Layout.fillWidth: true
                    text: "Combina Velmora Vault y tus archivos locales"
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: VelmoraTheme.typeScale.body
                    color: VelmoraTheme.colors.grey
                }
            }
            ThemedTextButton {
                visible: !page.isEmpty
                text: "Todo"
                iconName: "play_arrow"
                color: VelmoraTheme.colors.cyan
                onClicked: page._playAll()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: VelmoraTheme.spacing.xs

            Flickable {
                id: chips
                objectName: "chipRow"
                Layout.fillWidth: true
                Layout.preferredHeight: chipRow.implicitHeight
                contentWidth: chipRow.implicitWidth
                contentHeight: chipRow.implicitHeight
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.DragAndOvershootBounds
                // Draggable even when every chip fits.
                interactive: true
                clip: true
                Component.onCompleted: contentX = page.keptChipRowOffset
                onContentXChanged: page.chipRowMoved(contentX)

                Row {
                    id: chipRow
                    spacing: VelmoraTheme.spacing.sm

                    Repeater {
                        model: [
                            { filter: VelmoraEnums.LibraryFilter.All, icon: "all_inclusive" },
                            { filter: VelmoraEnums.LibraryFilter.Vault, icon: "shield" },
                            { filter: VelmoraEnums.LibraryFilter.Device, icon: "folder_special" },
                            { filter: VelmoraEnums.LibraryFilter.Favorites, icon: "favorite" }
                        ]
                        delegate: ThemedChip {
                            required property var modelData
                            text: page._chipLabel(modelData.filter)
                            iconName: modelData.icon
                            selected: page.library.filter === modelData.filter
                            onClicked: page.library.setFilter(modelData.filter)
                        }
                    }
                }

                NumberAnimation {
                    id: chipScroll
                    target: chips
                    property: "contentX"
                    duration: 300
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
                    // Past the end, the row springs back to its end.
                    onFinished: chips.returnToBounds()
                }
            }
            IconButton {
                iconName: "arrow_forward_ios"
                iconSize: 16
                iconColor: VelmoraTheme.colors.grey
                tooltip: "Desplazar opciones"
                onClicked: page._scrollChipRow()
            }
        }

        TextField {
            id: filterField
            objectName: "libraryFilter"
            Layout.fillWidth: true
            placeholderText: "Filtrar por título, artista o álbum en tu biblioteca..."
            leftPadding: 44
            color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
            Component.onCompleted: text = page.keptFilterText
            onTextChanged: {
                page.filterEdited(text);
                // The text the page starts with is the query already in force.
                if (text !== page.library.searchQuery)
                    page.library.setSearchQuery(text);
            }
            background: Rectangle {
                implicitHeight: 48
                radius: VelmoraTheme.radii.lg
                color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.05)
                border.width: filterField.activeFocus ? 1 : 0
                border.color: VelmoraTheme.colors.cyan
            }

            MaterialIcon {
                anchors.left: parent.left
                anchors.leftMargin: VelmoraTheme.spacing.md
                anchors.verticalCenter: parent.verticalCenter
                name: "filter_list"
                size: 22
                color: VelmoraTheme.colors.grey
            }

            Accessible.name: placeholderText
        }

        ListView {
            id: rows
            objectName: "libraryList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !page.isEmpty
            clip: true
            spacing: VelmoraTheme.spacing.sm
            // Rows scrolled out are given the next tracks instead of being made anew.
            reuseItems: true
            model: page.filtered
            delegate: TrackTile {
                required property var record
                width: ListView.view.width
                track: record
                queueContext: page.filtered
                showDeleteOption: true
                Component.onCompleted: TrackRowActions.follow(this)
                // A row waiting to be reused is no row: screen readers and tests pass it by.
                ListView.onPooled: visible = false
                ListView.onReused: visible = true
            }
        }

        ColumnLayout {
            objectName: "libraryEmptyState"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: page.isEmpty
            spacing: 10

            Item {
                Layout.fillHeight: true
            }
            MaterialIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "music_off"
                size: 72
                color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.15)
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "No hay canciones en esta vista todavía."
                font.pixelSize: VelmoraTheme.typeScale.titleMedium
                font.weight: Font.DemiBold
                color: VelmoraTheme.colors.white
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Descarga música desde el buscador de YouTube o añade carpetas/archivos de tu dispositivo."
                font.pixelSize: VelmoraTheme.typeScale.body
                color: VelmoraTheme.colors.grey
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: VelmoraTheme.spacing.sm
                spacing: VelmoraTheme.spacing.md

                ActionButton {
                    text: "Buscar en YouTube"
                    iconName: "travel_explore"
                    onClicked: page.pageRequested(ShellPage.YouTube)
                }
                ActionButton {
                    filled: true
                    text: "Cargar del Dispositivo"
                    iconName: "folder_open"
                    onClicked: page.pageRequested(ShellPage.Storage)
                }
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }

    function _chipLabel(filter) {
        switch (filter) {
        case VelmoraEnums.LibraryFilter.All:
            return "Todo (" + library.trackCount + ")";
        case VelmoraEnums.LibraryFilter.Vault:
            return "Velmora Vault (" + library.vaultTrackCount + ")";
        case VelmoraEnums.LibraryFilter.Device:
            return "En Dispositivo (" + library.deviceTrackCount + ")";
        default:
            return "Favoritos";
        }
    }
}
