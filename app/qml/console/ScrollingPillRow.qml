import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// A heading with two buttons that scroll the row of pills below it by `step`
// pixels (250 ms, easing out), and the row itself, whose scroll bar always
// shows. Left never goes below the start; right stops at the row's end.
ColumnLayout {
    id: pillRow

    required property string heading
    property real step: 180
    default property alias pills: row.data
    readonly property alias flickable: flickable

    function scrollLeft() {
        _scrollTo(Math.max(0, flickable.contentX - step));
    }

    function scrollRight() {
        _scrollTo(Math.min(flickable.contentX + step, Math.max(0, flickable.contentWidth - flickable.width)));
    }

    function _scrollTo(offset) {
        scrolling.stop();
        scrolling.to = offset;
        scrolling.start();
    }

    spacing: VelmoraTheme.spacing.xs

    RowLayout {
        Layout.fillWidth: true
        spacing: 0

        Label {
            Layout.fillWidth: true
            text: pillRow.heading
            color: VelmoraTheme.colors.grey
            font.pixelSize: VelmoraTheme.typeScale.caption
            font.weight: Font.Bold
            font.letterSpacing: 1
            elide: Text.ElideRight
        }
        IconButton {
            iconName: "chevron_left"
            iconSize: 20
            implicitWidth: 36
            implicitHeight: 36
            tooltip: "Desplazar a la izquierda"
            onClicked: pillRow.scrollLeft()
        }
        IconButton {
            iconName: "chevron_right"
            iconSize: 20
            implicitWidth: 36
            implicitHeight: 36
            tooltip: "Desplazar a la derecha"
            onClicked: pillRow.scrollRight()
        }
    }

    Flickable {
        id: flickable
        Layout.fillWidth: true
        Layout.preferredHeight: row.implicitHeight + 14
        contentWidth: row.implicitWidth
        contentHeight: row.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: row
            spacing: 10
        }

        // Always shown, so a slim rounded thumb in the gap under the pills
        // rather than the style's wide bar and track, which crowd them.
        ScrollBar.horizontal: ScrollBar {
            id: bar
            policy: ScrollBar.AlwaysOn
            padding: VelmoraTheme.spacing.hair
            // The style fades its track in; there is none to see.
            background: Item {}
            contentItem: Rectangle {
                implicitHeight: 6
                radius: VelmoraTheme.radii.tick
                color: VelmoraTheme.tint(VelmoraTheme.colors.white, bar.pressed ? 0.45 : bar.hovered ? 0.35 : 0.22)
            }
        }

        NumberAnimation {
            id: scrolling
            target: flickable
            property: "contentX"
            duration: 250
            easing.type: Easing.OutCubic
        }
    }
}
