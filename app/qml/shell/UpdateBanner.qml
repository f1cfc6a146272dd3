import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The update strip: an update running, an update offered, or a message of the
// last check, as its state object tells. Each ends with a close button.
Rectangle {
    id: banner

    required property UpdateBannerState readout
    readonly property UpdateState update: readout.update
    readonly property string bannerState: readout.bannerState
    readonly property string mainText: {
        switch (bannerState) {
        case "updating":
            return readout.hasMessage ? readout.message : "Descargando actualización...";
        case "available":
            return update.updateInfo ? "¡Nueva versión disponible! (v" + update.updateInfo.version + ")" : "";
        case "message":
            return readout.hasMessage ? readout.message : "Actualización";
        }
        return "";
    }

    implicitHeight: row.implicitHeight + 20
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop {
            position: 0
            color: banner.bannerState === "updating" ? VelmoraTheme.updateBanner.updatingBackground
                 : banner.bannerState === "available" ? VelmoraTheme.updateBanner.availableBackground
                 : VelmoraTheme.updateBanner.idleBackground
        }
        GradientStop {
            position: 1
            color: banner.bannerState === "updating" ? VelmoraTheme.updateBanner.updatingEdge
                 : banner.bannerState === "available" ? VelmoraTheme.updateBanner.availableEdge
                 : VelmoraTheme.updateBanner.idleEdge
        }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 6
        spacing: 12

        MaterialIcon {
            name: banner.bannerState === "updating" ? "download" : banner.bannerState === "available" ? "auto_awesome" : "info_outline"
            size: 22
            color: VelmoraTheme.colors.white
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            Label {
                objectName: "bannerText"
                Layout.fillWidth: true
                text: banner.mainText
                elide: Text.ElideRight
                font.pixelSize: VelmoraTheme.typeScale.bodyLarge
                font.weight: Font.Bold
                color: VelmoraTheme.colors.white
                Accessible.name: text
            }
            ProgressBar {
                objectName: "bannerProgress"
                Layout.fillWidth: true
                visible: banner.bannerState === "updating"
                indeterminate: banner.update.progress <= 0
                value: banner.update.progress
                Material.accent: VelmoraTheme.colors.white
            }
            Label {
                objectName: "bannerNotes"
                Layout.fillWidth: true
                visible: banner.bannerState === "available"
                text: banner.readout.hasOffer ? banner.update.updateInfo.releaseNotes : ""
                maximumLineCount: 1
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                font.pixelSize: VelmoraTheme.typeScale.label
                color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.85)
            }
        }
        Button {
            visible: banner.bannerState === "available"
            text: "Actualizar Ahora"
            font.capitalization: Font.MixedCase
            Material.background: VelmoraTheme.colors.white
            Material.foreground: VelmoraTheme.updateBanner.action
            contentItem: Row {
                spacing: 6
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "download_for_offline"
                    size: 18
                    color: VelmoraTheme.updateBanner.action
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Actualizar Ahora"
                    font.weight: Font.Bold
                    color: VelmoraTheme.updateBanner.action
                }
            }
            onClicked: banner.update.install()
            Accessible.name: text
        }
        IconButton {
            iconName: "close"
            tooltip: "Cerrar"
            iconColor: VelmoraTheme.colors.white
            onClicked: banner.update.dismiss()
        }
    }
}
