import QtQuick
import QtQuick.Layouts
import Velmora

// The application's only screen: navigation, the page on show, the error strip
// and update banner, the video layers, the window's keys, and in the narrow
// layout the player sheet that opens once per play request.
FocusScope {
    id: shell

    // The page on show (a ShellPage); any other value shows the library.
    property alias selectedTab: pageKeeping.page
    // Text fields and scroll positions of the pages, kept while the user
    // moves between pages; each start begins empty.
    property alias youtubeSearchText: pageKeeping.youtubeSearchText
    property alias libraryFilterText: pageKeeping.libraryFilterText
    property alias chipRowOffset: pageKeeping.chipRowOffset
    // The play request the sheet last opened for, and whether it is open.
    property int lastSeenPlayRequest: 0
    property bool isPlayerSheetOpen: false

    // One threshold, no hysteresis.
    readonly property bool isWide: width >= 860

    readonly property AppController controller: AppScope.controller
    readonly property int videoMode: controller.video.mode
    readonly property bool hasCurrentTrack: controller.playback.currentIndex >= 0
                                            && controller.playback.currentIndex < controller.queueState.count
    readonly property bool hasVideo: controller.video.hasVideo
    readonly property bool showsVideoEntry: hasVideo && hasCurrentTrack
    readonly property bool isSplitView: videoMode === VelmoraEnums.VideoDisplayMode.Expanded && hasCurrentTrack
                                        && selectedTab !== ShellPage.Video && isWide
    readonly property string playbackError: {
        const error = controller.playback.playbackError;
        return error === undefined || error === null ? "" : error;
    }

    readonly property alias snackBars: snackBars
    // The sheets are built when they first open; null until then.
    readonly property alias nowPlayingSheet: nowPlayingLayer.item
    readonly property alias queueSheet: queueLayer.item
    // Null while no track is current.
    readonly property alias playerBar: playerBar.item
    readonly property alias storageActions: pageStorageActions

    focus: true
    Component.onCompleted: forceActiveFocus()

    function _selectNavEntry(page: int) {
        if (page === ShellPage.Video && videoMode !== VelmoraEnums.VideoDisplayMode.Expanded)
            controller.video.setMode(VelmoraEnums.VideoDisplayMode.Expanded);
        selectedTab = page;
    }

    // The mini player and the now-playing sheet open the console through here:
    // a dialog in the wide layout, a bottom sheet in the narrow one.
    function openEqualizerConsole() {
        if (isWide)
            consoleLayer.showAsDialog();
        else
            consoleLayer.showAsBottomSheet();
    }

    function openNowPlayingSheet() {
        nowPlayingLayer.open();
    }

    function openQueueSheet() {
        queueLayer.open();
    }

    // Only key-down events count, so that a held key acts once; what is not
    // acted on goes on to other handlers.
    function _handleGlobalKeyEvent(event) {
        event.accepted = false;
        if (event.isAutoRepeat)
            return;
        switch (event.key) {
        case Qt.Key_VolumeUp:
            controller.playback.increaseVolume();
            event.accepted = true;
            break;
        case Qt.Key_VolumeDown:
            controller.playback.decreaseVolume();
            event.accepted = true;
            break;
        case Qt.Key_VolumeMute:
            controller.playback.toggleMute();
            event.accepted = true;
            break;
        case Qt.Key_F11:
            if (hasVideo) {
                controller.video.toggleFullscreen();
                event.accepted = true;
            }
            break;
        }
    }

    // In the narrow layout every play request opens the player sheet once; a
    // request made while it is open, or while nothing is current, opens nothing
    // more (the latter stays pending until a track is current).
    function _checkMobilePlayerAutoOpen() {
        if (isWide)
            return;
        const requests = controller.playback.playRequestCount;
        if (lastSeenPlayRequest >= requests)
            return;
        if (!hasCurrentTrack)
            return;
        lastSeenPlayRequest = requests;
        if (isPlayerSheetOpen)
            return;
        isPlayerSheetOpen = true;
        playerSheetOpening.restart();
    }

    // Not while the screen is being rebuilt: once this round of changes is done.
    Timer {
        id: playerSheetOpening
        interval: 0
        onTriggered: {
            if (shell.visible && shell.Window.window !== null)
                shell.openNowPlayingSheet();
            else
                shell.isPlayerSheetOpen = false;
        }
    }

    onIsWideChanged: _checkMobilePlayerAutoOpen()
    onHasCurrentTrackChanged: _checkMobilePlayerAutoOpen()
    Connections {
        target: shell.controller.playback
        function onPlayRequestCountChanged() {
            shell._checkMobilePlayerAutoOpen();
        }
    }

    Connections {
        target: AppMessenger
        function onQueueSheetRequested() {
            shell.openQueueSheet();
        }
        function onSnackBarRequested(text, actionLabel, onAction, style) {
            snackBars.present(text, actionLabel, onAction, style);
        }
        function onSnackBarsCleared() {
            snackBars.hideAll();
        }
    }

    Keys.onPressed: event => shell._handleGlobalKeyEvent(event)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The error strip and the update strip are built only while they
        // show, from their files, so a start builds neither.
        ErrorStripLayer {
            Layout.fillWidth: true
            message: shell.playbackError
        }

        UpdateBannerLayer {
            Layout.fillWidth: true
            readout: updateBannerState
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            DesktopSidebar {
                objectName: "sidebar"
                Layout.fillHeight: true
                Layout.preferredWidth: 265
                visible: shell.isWide
                selectedTab: shell.selectedTab
                showsVideoEntry: shell.showsVideoEntry
                onEntryChosen: index => shell._selectNavEntry(index)
            }

            // The page alone, or in the split view the video stage beside it.
            Item {
                objectName: "selectedView"
                Layout.fillWidth: true
                Layout.fillHeight: true

                ShellPageLoader {
                    anchors.fill: parent
                    active: !shell.isSplitView
                    visible: active
                    keeping: pageKeeping
                    isWideLayout: shell.isWide
                    storageActions: shell.storageActions
                }
                SplitPageLayer {
                    anchors.fill: parent
                    active: shell.isSplitView
                    visible: active
                    keeping: pageKeeping
                    storageActions: shell.storageActions
                }
            }
        }

        // The player bar exists only while a track is current and the bottom
        // bar only in the narrow layout; neither is built at start.
        PlayerBarLayer {
            id: playerBar
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            isWide: shell.isWide
            onOpenRequested: shell.openNowPlayingSheet()
            onConsoleRequested: shell.openEqualizerConsole()
        }

        BottomBarLayer {
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            visible: active
            active: !shell.isWide
            selectedTab: shell.selectedTab
            onDestinationChosen: page => shell.selectedTab = page
        }
    }

    // The floating preview keeps clear of the player bar, and of the bottom bar
    // in the narrow layout.
    FloatingPreviewLayer {
        objectName: "floatingPreviewLayer"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: VelmoraTheme.spacing.xl
        anchors.bottomMargin: shell.isWide ? 94 : 140
        active: shell.hasVideo && shell.hasCurrentTrack && shell.videoMode === VelmoraEnums.VideoDisplayMode.Preview
        isWide: shell.isWide
    }

    FullscreenLayer {
        id: fullscreenLayer
        objectName: "fullscreenLayer"
        anchors.fill: parent
        active: shell.hasVideo && shell.hasCurrentTrack && shell.videoMode === VelmoraEnums.VideoDisplayMode.Fullscreen
        // The overlay held the keyboard; the window's keys work again once it is gone.
        onActiveChanged: {
            if (!active)
                shell.forceActiveFocus();
        }
    }

    WindowFullScreen {
        window: shell.Window.window
        active: fullscreenLayer.active
    }

    // The storage center's operations outlive its page, so that their snack bars come after a page switch.
    StorageActions {
        id: pageStorageActions
    }

    UpdateBannerState {
        id: updateBannerState
    }

    SnackBarHost {
        id: snackBars
        anchors.fill: parent
        bottomMargin: shell.isWide ? 10 : 74
    }

    PageKeeping {
        id: pageKeeping
    }

    // The sheets and the console's presenter are read from their files when
    // they first open, and stay built after that. The console and the queue
    // open over the full player. Qt hands the wheel to no content while two
    // modal popups are open, so the full player stops being modal while one of
    // them covers it; the sheet on top still keeps input from it.
    NowPlayingLayer {
        id: nowPlayingLayer
        modal: !consoleLayer.sheetShown && !queueLayer.shown
        onClosed: shell.isPlayerSheetOpen = false
        onConsoleRequested: shell.openEqualizerConsole()
    }

    ConsoleLayer {
        id: consoleLayer
        objectName: "consoleLayer"
    }

    QueueLayer {
        id: queueLayer
    }
}
