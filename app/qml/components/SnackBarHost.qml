import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The window's snack bars, floating above the bottom edge on the card colour.
// Only one is ever shown: showing a snack bar removes the one on screen. A plain
// snack bar leaves after `plainDuration`; one with an action stays until its
// action is used, it is swiped down, or another one replaces it.
//
// `style` (optional) changes one snack bar's look:
// { icon: glyph name, iconColor, background, borderColor, singleLine: bool }.
Item {
    id: host

    property int plainDuration: 4000
    property real maximumWidth: 720
    // Room left below the snack bar, e.g. for a bottom navigation bar.
    property real bottomMargin: 10

    readonly property bool showing: current.showing
    readonly property string text: current.showing ? current.text : ""
    readonly property string actionLabel: current.showing ? current.actionLabel : ""

    function show(text, style) {
        present(text, "", null, style);
    }

    function showWithAction(text, actionLabel, onAction, style) {
        present(text, actionLabel, onAction, style);
    }

    function hideAll() {
        timeout.stop();
        current.showing = false;
        current.onAction = null;
    }

    function present(text, actionLabel, onAction, style) {
        const look = style || {};
        current.text = text;
        current.actionLabel = actionLabel;
        current.onAction = onAction;
        current.icon = look.icon || "";
        current.iconColor = look.iconColor || VelmoraTheme.darkTheme.colorScheme.secondary;
        current.background = look.background || VelmoraTheme.darkTheme.snackBar.background;
        current.borderColor = look.borderColor || "transparent";
        current.singleLine = look.singleLine === true;
        current.showing = true;
        bar.pulled = 0;
        if (actionLabel.length > 0)
            timeout.stop();
        else
            timeout.restart();
    }

    function useAction() {
        const onAction = current.onAction;
        hideAll();
        if (onAction)
            onAction();
    }

    // What the snack bar on screen shows; it keeps its content while fading out.
    QtObject {
        id: current

        property bool showing: false
        property string text
        property string actionLabel
        property var onAction: null
        property string icon
        property color iconColor
        property color background
        property color borderColor
        property bool singleLine: false
    }

    Timer {
        id: timeout
        interval: host.plainDuration
        onTriggered: host.hideAll()
    }

    Rectangle {
        id: bar
        objectName: "snackBar"

        // How far it has been swiped down.
        property real pulled: 0

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: host.bottomMargin
        width: Math.min(parent.width - 30, host.maximumWidth)
        height: Math.max(48, content.implicitHeight + 12)
        radius: VelmoraTheme.darkTheme.snackBar.radius
        color: current.background
        border.width: current.borderColor.a > 0 ? 1 : 0
        border.color: current.borderColor
        opacity: current.showing ? 1 : 0
        visible: current.showing || opacity > 0
        transform: Translate {
            y: bar.pulled
        }

        Behavior on opacity {
            NumberAnimation {
                duration: 150
            }
        }

        RowLayout {
            id: content
            anchors.fill: parent
            anchors.leftMargin: VelmoraTheme.spacing.lg
            anchors.rightMargin: current.actionLabel.length > 0 ? VelmoraTheme.spacing.sm : VelmoraTheme.spacing.lg
            spacing: VelmoraTheme.spacing.md

            MaterialIcon {
                visible: current.icon.length > 0
                name: current.icon
                size: 20
                color: current.iconColor
            }
            Label {
                Layout.fillWidth: true
                Layout.topMargin: VelmoraTheme.spacing.sm
                Layout.bottomMargin: VelmoraTheme.spacing.sm
                text: current.text
                color: VelmoraTheme.darkTheme.snackBar.text
                font.pixelSize: VelmoraTheme.typeScale.bodyLarge
                wrapMode: current.singleLine ? Text.NoWrap : Text.Wrap
                maximumLineCount: current.singleLine ? 1 : 3
                elide: Text.ElideRight
            }
            ThemedTextButton {
                visible: current.actionLabel.length > 0
                text: current.actionLabel
                color: VelmoraTheme.darkTheme.colorScheme.secondary
                onClicked: host.useAction()
            }
        }

        DragHandler {
            id: swipe
            target: null
            xAxis.enabled: false
            enabled: current.showing
            onTranslationChanged: {
                if (active)
                    bar.pulled = Math.max(0, translation.y);
            }
            onActiveChanged: {
                if (active)
                    return;
                if (bar.pulled > bar.height / 2)
                    host.hideAll();
                else
                    bar.pulled = 0;
            }
        }

        Accessible.role: Accessible.AlertMessage
        Accessible.name: current.text
    }
}
