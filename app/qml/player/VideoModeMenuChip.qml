import QtQuick
import QtQuick.Controls.Material
import Velmora

// A small chip naming the present video mode; its menu sets another.
AbstractButton {
    id: chip

    readonly property VideoState video: AppScope.controller.video
    readonly property int mode: video.mode
    readonly property bool isHidden: mode === VelmoraEnums.VideoDisplayMode.Hidden
    readonly property color tint: isHidden ? VelmoraTheme.colors.grey : VelmoraTheme.colors.cyan
    readonly property string iconName: {
        switch (mode) {
        case VelmoraEnums.VideoDisplayMode.Hidden:
            return "videocam_off";
        case VelmoraEnums.VideoDisplayMode.Expanded:
            return "smart_display";
        case VelmoraEnums.VideoDisplayMode.Fullscreen:
            return "fullscreen";
        default:
            return "picture_in_picture_alt";
        }
    }

    text: {
        switch (mode) {
        case VelmoraEnums.VideoDisplayMode.Hidden:
            return "Video Off";
        case VelmoraEnums.VideoDisplayMode.Expanded:
            return "Agrandar";
        case VelmoraEnums.VideoDisplayMode.Fullscreen:
            return "Pantalla";
        default:
            return "Previsualizar";
        }
    }

    implicitHeight: 28
    implicitWidth: leftPadding + contentItem.implicitWidth + rightPadding
    leftPadding: VelmoraTheme.spacing.sm
    rightPadding: 10
    hoverEnabled: true
    onClicked: modeMenu.popup(chip, 0, chip.height)

    contentItem: Row {
        spacing: VelmoraTheme.spacing.xxs
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.iconName
            size: 16
            color: chip.tint
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            font.pixelSize: VelmoraTheme.typeScale.label
            font.weight: Font.DemiBold
            color: chip.tint
        }
    }

    background: Rectangle {
        radius: VelmoraTheme.radii.tile
        color: VelmoraTheme.tint(chip.tint, chip.hovered ? 0.2 : 0.12)
        border.width: 1
        border.color: VelmoraTheme.tint(chip.tint, 0.45)
    }

    ToolTip.visible: hovered && !modeMenu.visible
    ToolTip.text: "Modo de Video"
    ToolTip.delay: 500
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: "Modo de Video"
    Accessible.description: text

    Menu {
        id: modeMenu

        RowMenuItem {
            iconName: "picture_in_picture_alt"
            text: "Previsualizar (Mini Ventana PiP)"
            onTriggered: chip.video.setMode(VelmoraEnums.VideoDisplayMode.Preview)
        }
        RowMenuItem {
            iconName: "smart_display"
            text: "Agrandar (Ventana Principal)"
            onTriggered: chip.video.setMode(VelmoraEnums.VideoDisplayMode.Expanded)
        }
        RowMenuItem {
            iconName: "fullscreen"
            text: "Pantalla Completa"
            onTriggered: chip.video.setMode(VelmoraEnums.VideoDisplayMode.Fullscreen)
        }
        MenuSeparator {}
        RowMenuItem {
            iconName: "videocam_off"
            text: "Ocultar Ventana de Video"
            onTriggered: chip.video.setMode(VelmoraEnums.VideoDisplayMode.Hidden)
        }
    }
}
