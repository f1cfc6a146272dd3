import QtQuick
import Velmora

// The picture of the current track on black. Letterboxed, it sits in the
// largest 16:9 box that fits the area, the picture fitted inside that box;
// otherwise it covers the whole area and its excess is cut off. Items given
// as children lie on top of the picture's box.
Rectangle {
    id: pictureBox

    property bool letterboxed: true
    // Off while something else covers this box, so that only the view that is
    // seen draws the picture.
    property bool drawsPicture: true
    // The area of the 16:9 box (the whole item when not letterboxed).
    readonly property alias box: box
    default property alias overlays: box.data

    color: VelmoraTheme.colors.black

    Item {
        id: box
        objectName: "videoBox"
        readonly property real fittedWidth: Math.min(pictureBox.width, pictureBox.height * 16 / 9)
        anchors.centerIn: parent
        width: pictureBox.letterboxed ? fittedWidth : pictureBox.width
        height: pictureBox.letterboxed ? fittedWidth * 9 / 16 : pictureBox.height
        clip: !pictureBox.letterboxed

        VideoView {
            objectName: "videoSurface"
            anchors.fill: parent
            visible: pictureBox.drawsPicture
            videoOutput: AppScope.controller.video.output
            fillMode: pictureBox.letterboxed ? VideoView.PreserveAspectFit : VideoView.PreserveAspectCrop
        }
    }
}
