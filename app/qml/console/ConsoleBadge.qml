import QtQuick
import QtQuick.Controls.Material
import Velmora

// A small upper-case badge in one colour; a `tappable` badge is a button.
AbstractButton {
    id: badge

    property color tint: VelmoraTheme.colors.grey
    property bool tappable: false

    leftPadding: 7
    rightPadding: 7
    topPadding: 3
    bottomPadding: 3
    implicitWidth: leftPadding + contentItem.implicitWidth + rightPadding
    implicitHeight: topPadding + contentItem.implicitHeight + bottomPadding
    hoverEnabled: tappable
    focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus

    contentItem: Label {
        text: badge.text
        color: badge.tint
        font.pixelSize: VelmoraTheme.typeScale.tiny
        font.weight: Font.Bold
        font.letterSpacing: 0.6
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: VelmoraTheme.radii.sm
        color: VelmoraTheme.tint(badge.tint, badge.pressed ? 0.3 : badge.hovered ? 0.22 : 0.15)
        border.width: 1
        border.color: VelmoraTheme.tint(badge.tint, 0.55)
    }

    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: text
}
