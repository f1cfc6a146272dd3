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

    spacing: 6

    RowLayout {
        Layout.fillWidth: true
        spacing: 0

        Label {
            Layout.fillWidth: true
            text: pillRow.heading
            color: VelmoraTheme.colors.grey
            font.pixelSize: 11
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

        ScrollBar.horizontal: ScrollBar {
            policy: ScrollBar.AlwaysOn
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
