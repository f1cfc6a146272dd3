import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velmora

// A modal bottom sheet: it rises from the bottom edge over the dimmed window,
// with rounded top corners and a drag handle. It closes by a tap outside it,
// Escape, a drag down by its handle, or close() / dismiss() from code; once it
// has gone, closedBy(reason) says which: "outside", "escape", "drag" or "code".
//
// Its height is `heightFraction` of the window; with `naturalHeight` set it is
// that tall (handle included) up to the same limit. Children go below the handle.
Popup {
    id: sheet

    property real heightFraction: 0.5
    property real naturalHeight: -1
    property real maximumWidth: 640
    property color color: VelmoraTheme.darkTheme.card.color
    property Gradient gradient: null
    property real radius: VelmoraTheme.radii.pill
    property bool showDragHandle: true
    default property alias body: body.data

    // 0 while hidden, 1 while fully shown.
    property real reveal: 0
    property real dragOffset: 0
    property string closeReason: "code"

    signal closedBy(string reason)

    function dismiss(reason) {
        closeReason = reason;
        close();
    }

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    // The sheet dims the window itself and handles taps outside and Escape itself,
    // so that it knows why it closed.
    dim: false
    closePolicy: Popup.NoAutoClose
    focus: true
    background: null

    enter: Transition {
        NumberAnimation {
            property: "reveal"
            from: 0
            to: 1
            duration: 250
            easing.type: Easing.OutCubic
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "reveal"
            to: 0
            duration: 200
            easing.type: Easing.InCubic
        }
    }

    onAboutToShow: {
        closeReason = "code";
        dragOffset = 0;
    }
    onClosed: closedBy(closeReason)

    MouseArea {
        objectName: "sheetScrim"
        anchors.fill: parent
        onClicked: sheet.dismiss("outside")

        Rectangle {
            anchors.fill: parent
            color: VelmoraTheme.tint(VelmoraTheme.colors.scrim, 0.54)
            opacity: sheet.reveal
        }
    }

    Item {
        id: panel
        objectName: "sheetPanel"

        readonly property real limit: sheet.height * sheet.heightFraction

        width: Math.min(parent.width, sheet.maximumWidth)
        height: sheet.naturalHeight >= 0 ? Math.min(sheet.naturalHeight, limit) : limit
        x: (parent.width - width) / 2
        y: parent.height - height * sheet.reveal + sheet.dragOffset

        // Presses on the sheet are the sheet's, not the window's behind it.
        MouseArea {
            anchors.fill: parent
        }

        // Rounded at the top only: the lower corners lie below the window's edge.
        Rectangle {
            width: parent.width
            height: parent.height + sheet.radius
            radius: sheet.radius
            color: sheet.color
            gradient: sheet.gradient
        }

        Item {
            id: handleArea
            objectName: "dragHandle"
            width: parent.width
            height: sheet.showDragHandle ? 36 : 0
            visible: sheet.showDragHandle

            Rectangle {
                anchors.centerIn: parent
                width: 32
                height: 4
                radius: VelmoraTheme.radii.hair
                color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.4)
            }

            DragHandler {
                target: null
                xAxis.enabled: false
                onTranslationChanged: {
                    if (active)
                        sheet.dragOffset = Math.max(0, translation.y);
                }
                onActiveChanged: {
                    if (active)
                        return;
                    if (sheet.dragOffset > panel.height / 3)
                        sheet.dismiss("drag");
                    else
                        sheet.dragOffset = 0;
                }
            }
        }

        Item {
            id: body
            anchors.top: handleArea.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
        }
    }

    Shortcut {
        sequence: "Esc"
        enabled: sheet.visible
        onActivated: sheet.dismiss("escape")
    }
}
