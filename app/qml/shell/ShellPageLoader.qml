import QtQuick

// One page of the shell, read from its file when it first shows, so that a
// start reads only the files of the page it opens on. The shell's kept texts
// and offsets go into the page; what the page reports comes back to the shell.
Loader {
    id: loader

    // 0 YouTube, 1 library, 2 storage, 3 playlists, 4 console, 5 video; any
    // other value shows the library.
    required property int pageIndex
    // The shell: its kept state, its layout flags and its storage operations.
    required property var homeShell

    onPageIndexChanged: _build()
    Component.onCompleted: _build()

    function _build() {
        const shell = loader.homeShell;
        const wideLayout = Qt.binding(() => shell.isWide && !shell.isSplitView);
        switch (pageIndex) {
        case 0:
            setSource(Qt.resolvedUrl("../youtube/YouTubeExplorePage.qml"), {
                objectName: "youtubePage",
                isWideLayout: wideLayout,
                keptSearchText: shell.youtubeSearchText
            });
            break;
        case 2:
            setSource(Qt.resolvedUrl("../storage/StoragePage.qml"), {
                objectName: "storagePage",
                isWideLayout: wideLayout,
                actions: shell.storageActions
            });
            break;
        case 3:
            setSource(Qt.resolvedUrl("../library/PlaylistsPage.qml"), {
                objectName: "playlistsPage"
            });
            break;
        case 4:
            setSource(Qt.resolvedUrl("../console/DigitalEqualizerConsole.qml"), {
                objectName: "consolePage",
                showCloseButton: false
            });
            break;
        case 5:
            setSource(Qt.resolvedUrl("../video/VideoExpandedStage.qml"), {
                objectName: "videoStage",
                isSplitView: false
            });
            break;
        default:
            setSource(Qt.resolvedUrl("../library/LibraryPage.qml"), {
                objectName: "libraryPage",
                keptFilterText: shell.libraryFilterText,
                keptChipRowOffset: shell.chipRowOffset
            });
        }
    }

    // Each page has only some of these signals.
    Connections {
        target: loader.item
        ignoreUnknownSignals: true

        function onSearchTextEdited(text) {
            loader.homeShell.youtubeSearchText = text;
        }
        function onFilterEdited(text) {
            loader.homeShell.libraryFilterText = text;
        }
        function onChipRowMoved(offset) {
            loader.homeShell.chipRowOffset = offset;
        }
        function onPageRequested(index) {
            loader.homeShell.selectedTab = index;
        }
        function onBack() {
            loader.homeShell.selectedTab = 1;
        }
        function onShowLibrary() {
            loader.homeShell.selectedTab = 1;
        }
    }
}
