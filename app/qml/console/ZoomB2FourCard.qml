pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora
import "ConsoleTexts.js" as ConsoleTexts

// The bass pedal section: DI model, sub-depth, valve drive, contour cut and
// sustain (_buildZoomB2FourCard). Its amounts run 0 to 10 on the sliders; a
// stored amount beyond that reads as it is while the thumb stays at the end.
ThemedCard {
    id: card

    required property SoundState sound

    readonly property var models: [
        { title: "1: TUBE 1", subtitle: "Válvula Redonda (Graves Cálidos)", value: 1 },
        { title: "2: TUBE 2", subtitle: "Válvula Punch (Pegada Pesada)", value: 2 },
        { title: "3: SOLID 1", subtitle: "Sub 40Hz (Ataque Seco Limpio)", value: 3 },
        { title: "4: SOLID 2", subtitle: "Hi-Fi 30Hz (Infra-Sub Extendido)", value: 4 },
        { title: "OFF", subtitle: "Bypass Directo", value: 0 }
    ]

    implicitHeight: column.implicitHeight + 28

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 14
        spacing: VelmoraTheme.spacing.md

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3

            RowLayout {
                Layout.fillWidth: true
                spacing: VelmoraTheme.spacing.sm
                MaterialIcon {
                    name: "graphic_eq"
                    size: 20
                    color: VelmoraTheme.colors.violet
                }
                TitleWithBadge {
                    Layout.fillWidth: true
                    text: "PROCESADOR DE BAJO ZOOM B2 FOUR"
                    font.pixelSize: VelmoraTheme.typeScale.bodyLarge
                    font.weight: Font.Black
                    badgeText: card.sound.zoomDiModel !== 0 ? "DI ACTIVO" : "BYPASS"
                    badgeTint: card.sound.zoomDiModel !== 0 ? VelmoraTheme.colors.violet : VelmoraTheme.colors.grey
                }
            }
            Label {
                Layout.fillWidth: true
                text: "Profundidad de Sub-Graves (30Hz - 60Hz) • Modelado Válvula & Solid State"
                color: VelmoraTheme.colors.grey
                font.pixelSize: VelmoraTheme.typeScale.caption
                wrapMode: Text.Wrap
            }
        }

        ScrollingPillRow {
            objectName: "diModelRow"
            Layout.fillWidth: true
            heading: "MODELO DI (DIRECT BOX EMULATION)"
            step: 160

            Repeater {
                model: card.models
                ZoomDiModelPill {
                    required property var modelData
                    title: modelData.title
                    subtitle: modelData.subtitle
                    lit: card.sound.zoomDiModel === modelData.value
                    onClicked: card.sound.setZoomDiModel(modelData.value)
                }
            }
        }

        HorizontalChannelStrip {
            Layout.fillWidth: true
            title: "PROFUNDIDAD SUB-ARMÓNICA (SUB-DEPTH)"
            description: "Inyecta peso en la zona 30Hz - 60Hz para vibración profunda"
            from: 0
            to: 10
            value: card.sound.zoomSubDepth
            valueText: ConsoleTexts.pedalAmountText(card.sound.zoomSubDepth)
            accent: VelmoraTheme.colors.violet
            onMoved: value => card.sound.setZoomSubDepth(value)
        }
        HorizontalChannelStrip {
            Layout.fillWidth: true
            title: "CALIDEZ / DRIVE DE VÁLVULA"
            description: "Saturación analógica y grosor armónico de cabina de bajo"
            from: 0
            to: 10
            value: card.sound.zoomDrive
            valueText: ConsoleTexts.pedalAmountText(card.sound.zoomDrive)
            accent: VelmoraTheme.console.orange
            onMoved: value => card.sound.setZoomDrive(value)
        }
        ConsoleSwitchTile {
            Layout.fillWidth: true
            title: "Corte Limpio 300Hz (Contour)"
            description: "Evita que el bajo ensucie las voces"
            checked: card.sound.zoomBassContour
            accent: VelmoraTheme.colors.violet
            onToggled: card.sound.toggleZoomBassContour()
        }
        ConsoleSwitchTile {
            Layout.fillWidth: true
            title: "Sustain & Compresión"
            description: "Mantiene el retumbe de cada nota"
            checked: card.sound.zoomBassSustain
            accent: VelmoraTheme.colors.violet
            onToggled: card.sound.toggleZoomBassSustain()
        }
    }
}
