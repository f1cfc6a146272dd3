import QtQuick
import QtQuick.Layouts
import Velmora

// The application's only screen: navigation, the page on show, the error strip
// and update banner, the video layers, the window's keys, and in the narrow
// layout the player sheet that opens once per play request.
FocusScope {
    id: shell

    // The page on show: 0 YouTube, 1 library, 2 storage, 3 playlists,
    // 4 console, 5 video; any other value shows the library.
    property int selectedTab: 0
    // Text fields and scroll positions of the pages, kept while the user
    // moves between pages; each start begins empty.
    property string youtubeSearchText: ""
    property string libraryFilterText: ""
    property real chipRowOffset: 0
    // The play request the sheet last opened for, and whether it is open.
    property int lastSeenPlayRequest: 0
    property bool isPlayerSheetOpen: false

    // One threshold, no hysteresis.
    readonly property bool isWide: width >= 860

    readonly property var controller: AppScope.controller
    readonly property int videoMode: controller ? controller.video.mode : VelmoraEnums.VideoDisplayMode.Preview
    readonly property bool hasCurrentTrack: controller !== null && controller.playback.currentIndex >= 0
                                            && controller.playback.currentIndex < controller.queueState.count
    readonly property bool hasVideo: controller !== null && controller.video.hasVideo
    readonly property bool showsVideoEntry: hasVideo && hasCurrentTrack
    readonly property bool isSplitView: videoMode === VelmoraEnums.VideoDisplayMode.Expanded && hasCurrentTrack && selectedTab !== 5 && isWide
    readonly property string playbackError: {
        const error = controller ? controller.playback.playbackError : null;
        return error === undefined || error === null ? "" : error;
    }

    readonly property alias snackBars: snackBars
    // The sheets are built when they first open; null until then.
    readonly property alias nowPlayingSheet: nowPlayingLayer.item
    readonly property alias queueSheet: queueLayer.item
    // Null while no track is current.
    readonly property alias playerBar: playerBar.item
    readonly property alias storageActions: storageActions

    focus: true
    Component.onCompleted: forceActiveFocus()

    function _selectNavEntry(index) {
        if (index === 5 && videoMode !== VelmoraEnums.VideoDisplayMode.Expanded)
            controller.video.setMode(VelmoraEnums.VideoDisplayMode.Expanded);
        selectedTab = index;
    }

    // The sheets below are read from their files when first opened, so the
    // linter cannot know their functions.
    // qmllint disable type
    // The mini player and the now-playing sheet open the console through here:
    // a dialog in the wide layout, a bottom sheet in the narrow one.
    function openEqualizerConsole() {
        consoleLayer.active = true;
        if (isWide)
            consoleLayer.item.showAsDialog();
        else
            consoleLayer.item.showAsBottomSheet();
    }

    function openNowPlayingSheet() {
        nowPlayingLayer.active = true;
        nowPlayingLayer.item.open();
    }

    function openQueueSheet() {
        queueLayer.active = true;
        queueLayer.item.open();
    }
    // qmllint enable type

    // Only key-down events count, so that a held key acts once; what is not
    // acted on goes on to other handlers.
    function _handleGlobalKeyEvent(event) {
        event.accepted = false;
        if (event.isAutoRepeat || !controller)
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
        if (isWide || !controller)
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
        // Not while the screen is being rebuilt: once this round of changes is done.
        Qt.callLater(() => {
            if (shell.visible && shell.Window.window !== null)
                shell.openNowPlayingSheet();
            else
                shell.isPlayerSheetOpen = false;
        });
    }

    onIsWideChanged: _checkMobilePlayerAutoOpen()
    onHasCurrentTrackChanged: _checkMobilePlayerAutoOpen()
    Connections {
        target: shell.controller ? shell.controller.playback : null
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
        Loader {
            Layout.fillWidth: true
            visible: active
            active: shell.playbackError.length > 0
            Component.onCompleted: setSource(Qt.resolvedUrl("PlaybackErrorStrip.qml"), {
                objectName: "errorStrip",
                message: Qt.binding(() => shell.playbackError)
            })
        }

        Loader {
            Layout.fillWidth: true
            visible: active
            active: updateBannerState.shown
            Component.onCompleted: setSource(Qt.resolvedUrl("UpdateBanner.qml"), {
                objectName: "updateBanner",
                readout: updateBannerState
            })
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

            Loader {
                id: selectedView
                objectName: "selectedView"
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: shell.isSplitView ? splitPage : tabPage
            }
        }

        // The player bar exists only while a track is current and the bottom
        // bar only in the narrow layout; both are read from their files when
        // first needed, so a start does not build them.
        Loader {
            id: playerBar
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            visible: active
            active: shell.controller !== null && !!shell.controller.playback.currentTrack
            Component.onCompleted: setSource(Qt.resolvedUrl("../player/MiniPlayerBar.qml"), {
                objectName: "miniPlayerBar",
                isWide: Qt.binding(() => shell.isWide)
            })
        }
        Connections {
            target: playerBar.item
            function onOpenRequested() {
                shell.openNowPlayingSheet();
            }
            function onConsoleRequested() {
                shell.openEqualizerConsole();
            }
        }

        Loader {
            id: bottomBar
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            visible: active
            active: !shell.isWide
            Component.onCompleted: setSource(Qt.resolvedUrl("BottomNavBar.qml"), {
                objectName: "bottomBar",
                selectedTab: Qt.binding(() => shell.selectedTab)
            })
        }
        Connections {
            target: bottomBar.item
            function onDestinationChosen(index) {
                shell.selectedTab = index;
            }
        }
    }

    // The floating preview keeps clear of the player bar, and of the bottom bar
    // in the narrow layout.
    Loader {
        objectName: "floatingPreviewLayer"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 20
        anchors.bottomMargin: shell.isWide ? 94 : 140
        active: shell.hasVideo && shell.hasCurrentTrack && shell.videoMode === VelmoraEnums.VideoDisplayMode.Preview
        Component.onCompleted: setSource(Qt.resolvedUrl("../video/VideoFloatingPreviewBox.qml"), {
            objectName: "floatingPreview",
            isWide: Qt.binding(() => shell.isWide)
        })
    }

    Loader {
        id: fullscreenLayer
        objectName: "fullscreenLayer"
        anchors.fill: parent
        active: shell.hasVideo && shell.hasCurrentTrack && shell.videoMode === VelmoraEnums.VideoDisplayMode.Fullscreen
        Component.onCompleted: setSource(Qt.resolvedUrl("../video/VideoFullscreenOverlay.qml"), {
            objectName: "fullscreenOverlay"
        })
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
        id: storageActions
    }

    UpdateBannerState {
        id: updateBannerState
    }

    SnackBarHost {
        id: snackBars
        anchors.fill: parent
        bottomMargin: shell.isWide ? 10 : 74
    }

    // The sheets and the console's presenter are read from their files when
    // they first open, and stay built after that.
    Loader {
        id: nowPlayingLayer
        active: false
        Component.onCompleted: setSource(Qt.resolvedUrl("../player/NowPlayingModalSheet.qml"), {
            objectName: "nowPlayingSheet"
        })
    }
    Connections {
        target: nowPlayingLayer.item
        function onClosedBy() {
            shell.isPlayerSheetOpen = false;
        }
        function onConsoleRequested() {
            shell.openEqualizerConsole();
        }
    }
    // The console and the queue open over the full player. Qt hands the wheel
    // to no content while two modal popups are open, so the full player stops
    // being modal while one of them covers it; the sheet on top still keeps
    // input from it. The layers' items are read from their files, so the
    // linter cannot know their properties.
    // qmllint disable type
    Binding {
        target: nowPlayingLayer.item
        when: nowPlayingLayer.item !== null
        property: "modal"
        value: !(consoleLayer.item && consoleLayer.item.bottomSheet.visible) && !(queueLayer.item && queueLayer.item.visible)
    }
    // qmllint enable type

    Loader {
        id: consoleLayer
        objectName: "consoleLayer"
        active: false
        Component.onCompleted: setSource(Qt.resolvedUrl("../console/EqualizerConsolePresenter.qml"), {
            objectName: "consolePresenter"
        })
    }

    Loader {
        id: queueLayer
        active: false
        Component.onCompleted: setSource(Qt.resolvedUrl("../player/QueueSheet.qml"), {
            objectName: "queueSheet"
        })
    }

    // What the Loader above builds. Qt 6.4's Loader cannot build components
    // bound to this file, so they reach the shell by id in the classic way,
    // which the linter cannot prove safe.
    // qmllint disable unqualified
    Component {
        id: tabPage
        ShellPageLoader {
            pageIndex: shell.selectedTab
            homeShell: shell
        }
    }

    // The stage beside the page, 6 parts to 5 with a 1-pixel divider; the page
    // is built as in the narrow layout.
    Component {
        id: splitPage
        Item {
            objectName: "splitPage"

            Loader {
                id: splitStage
                width: Math.round((parent.width - 1) * 6 / 11)
                height: parent.height
                Component.onCompleted: setSource(Qt.resolvedUrl("../video/VideoExpandedStage.qml"), {
                    objectName: "videoStage",
                    isSplitView: true
                })
            }
            Connections {
                target: splitStage.item
                function onBack() {
                    shell.controller.video.setMode(VelmoraEnums.VideoDisplayMode.Preview);
                }
                function onMaximize() {
                    shell.selectedTab = 5;
                }
            }
            Rectangle {
                id: divider
                objectName: "splitDivider"
                x: splitStage.width
                width: 1
                height: parent.height
                color: Qt.rgba(1, 1, 1, 0.08)
            }
            ShellPageLoader {
                x: divider.x + 1
                width: parent.width - x
                height: parent.height
                pageIndex: shell.selectedTab
                homeShell: shell
            }
        }
    }
    // qmllint enable unqualified
}
