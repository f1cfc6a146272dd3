import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velmora

// A modal dialog on the card colour: a title, the children as its content, and
// `actions` (usually ThemedTextButtons) in a row at the bottom right. Escape or
// a tap outside closes it.
Dialog {
    id: dialog

    property alias actions: actionRow.data

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    padding: VelmoraTheme.spacing.xxl
    topPadding: VelmoraTheme.spacing.lg
    bottomPadding: VelmoraTheme.spacing.sm

    Overlay.modal: Rectangle {
        color: VelmoraTheme.tint(VelmoraTheme.colors.scrim, 0.54)
    }

    background: Rectangle {
        color: VelmoraTheme.darkTheme.card.color
        radius: VelmoraTheme.radii.pill
        border.width: VelmoraTheme.darkTheme.card.borderWidth
        border.color: VelmoraTheme.darkTheme.card.borderColor
    }

    header: Label {
        visible: dialog.title.length > 0
        text: dialog.title
        leftPadding: VelmoraTheme.spacing.xxl
        rightPadding: VelmoraTheme.spacing.xxl
        topPadding: VelmoraTheme.spacing.xxl
        color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
        font.pixelSize: VelmoraTheme.typeScale.headline
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
    }

    footer: Item {
        visible: actionRow.children.length > 0
        implicitWidth: actionRow.implicitWidth + 32
        implicitHeight: actionRow.implicitHeight + 24

        Row {
            id: actionRow
            anchors.right: parent.right
            anchors.rightMargin: VelmoraTheme.spacing.lg
            anchors.verticalCenter: parent.verticalCenter
            spacing: VelmoraTheme.spacing.sm
        }
    }
}
