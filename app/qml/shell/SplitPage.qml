import QtQuick
import Velmora

// The video stage beside the page, 6 parts to 5 with a 1-pixel divider; the
// page is built as in the narrow layout.
Item {
    id: split

    required property PageKeeping keeping
    required property StorageActions storageActions

    VideoStageLayer {
        id: stage
        width: Math.round((parent.width - 1) * 6 / 11)
        height: parent.height
        onBack: AppScope.controller.video.setMode(VelmoraEnums.VideoDisplayMode.Preview)
        onMaximize: split.keeping.page = ShellPage.Video
    }
    Rectangle {
        id: divider
        objectName: "splitDivider"
        x: stage.width
        width: 1
        height: parent.height
        color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.08)
    }
    ShellPageLoader {
        x: divider.x + 1
        width: parent.width - x
        height: parent.height
        keeping: split.keeping
        isWideLayout: false
        storageActions: split.storageActions
    }
}
