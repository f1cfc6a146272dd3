pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// YouTube search: the header card with the search field and suggestions, and
// below it the search's state — running, failed, not started, or its results.
// The field's text is kept by the shell, so it survives a visit to another page.
Item {
    id: page

    // The long title only in the wide layout, and not beside the video stage.
    required property bool isWideLayout
    required property string keptSearchText

    signal searchTextEdited(string text)

    readonly property YouTubeState youtube: AppScope.controller.youtube
    readonly property bool isSearching: youtube.isSearching
    readonly property string searchError: youtube.searchError !== undefined && youtube.searchError !== null ? youtube.searchError : ""
    readonly property string searchNotice: youtube.searchNotice !== undefined && youtube.searchNotice !== null ? youtube.searchNotice : ""
    readonly property bool hasResults: youtube.results.count > 0
    // searching, error, start or results, tested in that order.
    readonly property string resultState: isSearching ? "searching" : searchError.length > 0 ? "error" : !hasResults ? "start" : "results"

    readonly property list<string> suggestions: ["NCS Electronic HQ Audio", "Lofi Hip Hop Beats Study", "Synthwave Retrowave Mix", "Rock Classics Remastered", "Acoustic Sessions Live"]

    function _search(query) {
        youtube.search(query);
    }

    function _searchSuggestion(suggestion) {
        searchField.text = suggestion;
        _search(suggestion);
    }

    // The field's text when there is one, else the last query; nothing when both are empty.
    function _retrySearch() {
        const typed = searchField.text.trim();
        const query = typed.length > 0 ? typed : youtube.lastQuery;
        if (query.length > 0)
            _search(query);
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: VelmoraTheme.spacing.xl
        spacing: 18

        Item {
            objectName: "exploreHeader"
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 40

            ExploreHeaderBackground {
                anchors.fill: parent
            }

            ColumnLayout {
                id: header
                anchors.fill: parent
                anchors.margins: VelmoraTheme.spacing.xl
                spacing: VelmoraTheme.spacing.md

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    MaterialIcon {
                        name: "high_quality"
                        size: 28
                        color: VelmoraTheme.colors.cyan
                    }
                    Label {
                        objectName: "exploreTitle"
                        Layout.fillWidth: true
                        text: page.isWideLayout ? "Buscador YouTube • Streaming & Descarga HQ" : "Buscador YouTube HQ"
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: VelmoraTheme.typeScale.headline
                        font.weight: Font.Bold
                        color: VelmoraTheme.colors.white
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: "Escucha cualquier canción al instante en streaming o descárgala en formato original de alta calidad (M4A / Opus) directamente al almacenamiento propio de Velmora Vault."
                    wrapMode: Text.Wrap
                    font.pixelSize: VelmoraTheme.typeScale.body
                    color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.72)
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    TextField {
                        id: searchField
                        objectName: "youtubeSearchField"
                        Layout.fillWidth: true
                        placeholderText: "Buscar canciones, artistas o álbumes en YouTube..."
                        leftPadding: 44
                        color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
                        Component.onCompleted: text = page.keptSearchText
                        onTextChanged: page.searchTextEdited(text)
                        // Enter searches even while another search runs.
                        onAccepted: page._search(text)
                        background: Rectangle {
                            implicitHeight: 48
                            radius: VelmoraTheme.radii.lg
                            color: VelmoraTheme.tint(VelmoraTheme.colors.scrim, 0.28)
                            border.width: searchField.activeFocus ? 1 : 0
                            border.color: VelmoraTheme.colors.cyan
                        }

                        MaterialIcon {
                            anchors.left: parent.left
                            anchors.leftMargin: VelmoraTheme.spacing.md
                            anchors.verticalCenter: parent.verticalCenter
                            name: "search"
                            size: 22
                            color: VelmoraTheme.colors.grey
                        }

                        Accessible.name: placeholderText
                    }
                    ActionButton {
                        objectName: "youtubeSearchButton"
                        Layout.preferredHeight: 48
                        filled: true
                        text: "Buscar"
                        iconName: "travel_explore"
                        enabled: !page.isSearching
                        onClicked: page._search(searchField.text)
                    }
                }

                Flickable {
                    objectName: "suggestionRow"
                    Layout.fillWidth: true
                    Layout.preferredHeight: suggestionRow.implicitHeight
                    contentWidth: suggestionRow.implicitWidth
                    contentHeight: suggestionRow.implicitHeight
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.DragAndOvershootBounds
                    // Draggable with the mouse even when every chip fits.
                    interactive: true
                    clip: true

                    Row {
                        id: suggestionRow
                        spacing: VelmoraTheme.spacing.sm

                        Repeater {
                            model: page.suggestions
                            delegate: ThemedChip {
                                required property string modelData
                                text: modelData
                                iconName: "trending_up"
                                onClicked: page._searchSuggestion(modelData)
                            }
                        }
                    }
                }
            }
        }

        Item {
            objectName: "resultArea"
            Layout.fillWidth: true
            Layout.fillHeight: true

            // The states other than the start are read from their files when they first show.
            Loader {
                anchors.centerIn: parent
                width: Math.min(parent.width, 520)
                active: page.resultState === "searching"
                Component.onCompleted: setSource(Qt.resolvedUrl("SearchingState.qml"), {
                    objectName: "searchingState"
                })
            }

            Loader {
                id: failure
                anchors.centerIn: parent
                width: Math.min(parent.width, 560)
                active: page.resultState === "error"
                Component.onCompleted: setSource(Qt.resolvedUrl("SearchErrorState.qml"), {
                    objectName: "errorState",
                    error: Qt.binding(() => page.searchError),
                    notice: Qt.binding(() => page.searchNotice)
                })
            }
            Connections {
                target: failure.item
                function onRetryRequested() {
                    page._retrySearch();
                }
            }

            ColumnLayout {
                objectName: "startState"
                anchors.centerIn: parent
                width: Math.min(parent.width, 520)
                visible: page.resultState === "start"
                spacing: 14

                MaterialIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "library_music"
                    size: 88
                    color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.12)
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Busca cualquier canción arriba o toca una sugerencia para empezar."
                    font.pixelSize: VelmoraTheme.typeScale.bodyLarge
                    color: VelmoraTheme.colors.grey
                }
            }

            Loader {
                anchors.fill: parent
                active: page.resultState === "results"
                Component.onCompleted: setSource(Qt.resolvedUrl("YouTubeResultList.qml"), {
                    objectName: "youtubeResults",
                    youtube: page.youtube
                })
            }
        }
    }
}
