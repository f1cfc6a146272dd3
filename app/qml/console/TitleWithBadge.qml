import QtQuick
import QtQuick.Controls.Material
import Velmora

// A heading on one line with its badge right after it; the heading is cut
// with an ellipsis only when the two do not fit.
Item {
    id: heading

    property alias text: title.text
    property alias font: title.font
    property alias badgeText: badge.text
    property alias badgeTint: badge.tint
    property alias badgeTappable: badge.tappable
    property bool badgeVisible: true

    signal badgeClicked

    implicitWidth: title.implicitWidth + 8 + badge.implicitWidth
    implicitHeight: Math.max(title.implicitHeight, badge.implicitHeight)

    Label {
        id: title
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, heading.width - (badge.visible ? 8 + badge.width : 0))
        color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
        maximumLineCount: 1
        elide: Text.ElideRight
    }
    ConsoleBadge {
        id: badge
        x: title.width + 8
        anchors.verticalCenter: parent.verticalCenter
        visible: heading.badgeVisible
        onClicked: heading.badgeClicked()
    }
}
