import QtQuick
import QtQuick.Controls.Material
import Velmora

// A small chip naming the present video mode; its menu sets another.
AbstractButton {
    id: chip

    readonly property VideoState video: AppScope.controller.video
    readonly property int mode: video.mode
    readonly property bool isHidden: mode === EnumValues.videoHidden
    readonly property color tint: isHidden ? VelmoraTheme.colors.grey : VelmoraTheme.colors.cyan
    readonly property string iconName: {
        switch (mode) {
        case EnumValues.videoHidden:
            return "videocam_off";
        case EnumValues.videoExpanded:
            return "smart_display";
        case EnumValues.videoFullscreen:
            return "fullscreen";
        default:
            return "picture_in_picture_alt";
        }
    }

    text: {
        switch (mode) {
        case EnumValues.videoHidden:
            return "Video Off";
        case EnumValues.videoExpanded:
            return "Agrandar";
        case EnumValues.videoFullscreen:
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
            onTriggered: chip.video.setMode(EnumValues.videoPreview)
        }
        RowMenuItem {
            iconName: "smart_display"
            text: "Agrandar (Ventana Principal)"
            onTriggered: chip.video.setMode(EnumValues.videoExpanded)
        }
        RowMenuItem {
            iconName: "fullscreen"
            text: "Pantalla Completa"
            onTriggered: chip.video.setMode(EnumValues.videoFullscreen)
        }
        MenuSeparator {}
        RowMenuItem {
            iconName: "videocam_off"
            text: "Ocultar Ventana de Video"
            onTriggered: chip.video.setMode(EnumValues.videoHidden)
        }
    }
}
