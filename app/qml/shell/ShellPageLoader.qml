import QtQuick
import Velmora

// One page of the shell, read from its file when it first shows, so that a
// start reads only the files of the page it opens on. What the shell keeps goes
// into the page; what the page reports goes back into what the shell keeps.
Loader {
    id: loader

    required property PageKeeping keeping
    required property bool isWideLayout
    // The storage center's operations, which outlive its page.
    required property StorageActions storageActions

    readonly property int page: keeping.page

    onPageChanged: _build()
    Component.onCompleted: _build()

    function _build() {
        const wideLayout = Qt.binding(() => loader.isWideLayout);
        switch (page) {
        case ShellPage.YouTube:
            setSource(Qt.resolvedUrl("../youtube/YouTubeExplorePage.qml"), {
                objectName: "youtubePage",
                isWideLayout: wideLayout,
                keptSearchText: keeping.youtubeSearchText
            });
            break;
        case ShellPage.Storage:
            setSource(Qt.resolvedUrl("../storage/StoragePage.qml"), {
                objectName: "storagePage",
                isWideLayout: wideLayout,
                actions: storageActions
            });
            break;
        case ShellPage.Playlists:
            setSource(Qt.resolvedUrl("../library/PlaylistsPage.qml"), {
                objectName: "playlistsPage"
            });
            break;
        case ShellPage.Console:
            setSource(Qt.resolvedUrl("../console/DigitalEqualizerConsole.qml"), {
                objectName: "consolePage",
                showCloseButton: false
            });
            break;
        case ShellPage.Video:
            setSource(Qt.resolvedUrl("../video/VideoExpandedStage.qml"), {
                objectName: "videoStage",
                isSplitView: false
            });
            break;
        default:
            setSource(Qt.resolvedUrl("../library/LibraryPage.qml"), {
                objectName: "libraryPage",
                keptFilterText: keeping.libraryFilterText,
                keptChipRowOffset: keeping.chipRowOffset
            });
        }
    }

    onLoaded: {
        const keeping = loader.keeping;
        const showLibrary = () => {
            keeping.page = ShellPage.Library;
        };
        switch (page) {
        case ShellPage.YouTube:
            (item as YouTubeExplorePage).searchTextEdited.connect(text => {
                keeping.youtubeSearchText = text;
            });
            break;
        case ShellPage.Storage:
        case ShellPage.Playlists:
        case ShellPage.Console:
            break;
        case ShellPage.Video: {
            const stage = item as VideoExpandedStage;
            stage.back.connect(showLibrary);
            stage.showLibrary.connect(showLibrary);
            break;
        }
        default: {
            const library = item as LibraryPage;
            library.filterEdited.connect(text => {
                keeping.libraryFilterText = text;
            });
            library.chipRowMoved.connect(offset => {
                keeping.chipRowOffset = offset;
            });
            library.pageRequested.connect(requested => {
                keeping.page = requested;
            });
        }
        }
    }
}
