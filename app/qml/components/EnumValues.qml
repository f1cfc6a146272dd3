pragma Singleton
import QtQuick

// The controller's enumerations by name; they reach QML as numbers, in the
// order of their C++ declarations.
QtObject {
    // TrackSource
    readonly property int sourceVault: 0
    readonly property int sourceDevice: 1
    readonly property int sourceYouTubeStream: 2
    // DownloadStatus
    readonly property int downloadRunning: 0
    readonly property int downloadCompleted: 1
    readonly property int downloadFailed: 2
    // LoopMode
    readonly property int loopOff: 0
    readonly property int loopOne: 1
    readonly property int loopAll: 2
    // VideoDisplayMode
    readonly property int videoHidden: 0
    readonly property int videoPreview: 1
    readonly property int videoExpanded: 2
    readonly property int videoFullscreen: 3
    // LibraryFilter
    readonly property int filterAll: 0
    readonly property int filterVault: 1
    readonly property int filterDevice: 2
    readonly property int filterFavorites: 3
}
