import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora
import "ConsoleTexts.js" as ConsoleTexts

// The drum section: its badge switches it, two gains and two fixed stages
// (_buildTamboraCard).
ThemedCard {
    id: card

    required property SoundState sound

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
                    name: "celebration"
                    size: 20
                    color: VelmoraTheme.console.orange
                }
                TitleWithBadge {
                    Layout.fillWidth: true
                    text: "PROCESADOR DE TAMBORA DOMINICANA"
                    font.pixelSize: VelmoraTheme.typeScale.bodyLarge
                    font.weight: Font.Black
                    badgeTappable: true
                    badgeText: card.sound.tamboraPunch ? "PUNCH ACTIVO" : "BYPASS"
                    badgeTint: card.sound.tamboraPunch ? VelmoraTheme.console.orange : VelmoraTheme.colors.grey
                    onBadgeClicked: card.sound.toggleTamboraPunch()
                }
            }
            Label {
                Layout.fillWidth: true
                text: "Punch de Cuero (190Hz) • Crack de Palo (3.8kHz) • Repique Merenguero"
                color: VelmoraTheme.colors.grey
                font.pixelSize: VelmoraTheme.typeScale.caption
                wrapMode: Text.Wrap
            }
        }

        HorizontalChannelStrip {
            Layout.fillWidth: true
            title: "PALO / MACETA (CRACK 3.8 kHz)"
            description: "Disparo seco de baqueta en aro y madera - Corta el mambo"
            from: 0
            to: 70
            value: card.sound.tamboraPaloGain
            valueText: ConsoleTexts.drumGainText(card.sound.tamboraPaloGain)
            accent: VelmoraTheme.console.orange
            onMoved: value => card.sound.setTamboraPaloGain(value)
        }
        HorizontalChannelStrip {
            Layout.fillWidth: true
            title: "GOLPE DE MANO (CUERPO 190 Hz)"
            description: "Pegada redonda de parche macho en el pecho sin saturar el bajo"
            from: 0
            to: 70
            value: card.sound.tamboraGolpeGain
            valueText: ConsoleTexts.drumGainText(card.sound.tamboraGolpeGain)
            accent: VelmoraTheme.console.orange
            onMoved: value => card.sound.setTamboraGolpeGain(value)
        }
        ConsoleSwitchTile {
            Layout.fillWidth: true
            title: "Anti-Cartoneo (420Hz Notch)"
            description: "Elimina el tono hueco a caja de cartón"
            checked: card.sound.tamboraAntiMud
            accent: VelmoraTheme.console.orange
            onToggled: card.sound.toggleTamboraAntiMud()
        }
        ConsoleSwitchTile {
            Layout.fillWidth: true
            title: "Repique Rápido (6.5kHz Snap)"
            description: "Brillo ágil para redobles y adornos"
            checked: card.sound.tamboraSnap
            accent: VelmoraTheme.console.orange
            onToggled: card.sound.toggleTamboraSnap()
        }
    }
}
