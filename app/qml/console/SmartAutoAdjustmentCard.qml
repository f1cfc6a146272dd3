pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The automatic console and, only while it is on, its row of effect switches
// (_buildSmartAutoAdjustmentCard). With it off the effects cannot be changed
// here; they keep their states and show them again when it comes back on.
ThemedCard {
    id: card

    required property SoundState sound

    readonly property var effects: [
        { title: "Pegaera Sub (Subwoofer)", description: "Inyección de bajo profundo y retumbe pesado",
          icon: "speaker", setting: "bassBlastMode", toggle: "toggleBassBlastMode" },
        { title: "Voceteo Claro (Boces & Driver)", description: "Disparo vocal de frente y penetración a distancia",
          icon: "record_voice_over", setting: "vocalPunchMode", toggle: "toggleVocalPunchMode" },
        { title: "Corte Chuchero (High-Pass)", description: "Protección anti-distorsión para sonar a alto volumen",
          icon: "content_cut", setting: "chucheroFilter", toggle: "toggleChucheroFilter" },
        { title: "Brillo Bala (Tuiter Titanio)", description: "Apertura de agudos cristalinos y aire abierto",
          icon: "flare", setting: "tweeterAirMode", toggle: "toggleTweeterAirMode" },
        { title: "Normalizador (+Gain)", description: "Compensa pistas grabadas con bajo nivel",
          icon: "trending_up", setting: "autoGainEnhancer", toggle: "toggleAutoGainEnhancer" }
    ]

    implicitHeight: column.implicitHeight + 28

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 14
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: VelmoraTheme.spacing.md

            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: VelmoraTheme.radii.lg
                color: VelmoraTheme.tint(VelmoraTheme.colors.cyan, 0.12)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "auto_awesome"
                    size: 22
                    color: VelmoraTheme.colors.cyan
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3

                TitleWithBadge {
                    Layout.fillWidth: true
                    text: "Ajuste Inteligente (IA)"
                    font.pixelSize: VelmoraTheme.typeScale.subtitle
                    font.weight: Font.Bold
                    badgeVisible: card.sound.autoConsole
                    badgeText: "EN VIVO"
                    badgeTint: VelmoraTheme.console.green
                }
                Label {
                    Layout.fillWidth: true
                    text: "Compensa pistas bajas e inyecta bajos dinámicos."
                    color: VelmoraTheme.colors.grey
                    font.pixelSize: VelmoraTheme.typeScale.label
                    wrapMode: Text.Wrap
                }
            }
            Switch {
                checked: card.sound.autoConsole
                Material.accent: VelmoraTheme.colors.cyan
                onToggled: card.sound.toggleAutoConsole()
                Accessible.name: "Ajuste Inteligente (IA)"
            }
        }

        Rectangle {
            Layout.fillWidth: true
            visible: card.sound.autoConsole
            implicitHeight: 1
            color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.08)
        }

        ScrollingPillRow {
            objectName: "effectsRow"
            Layout.fillWidth: true
            visible: card.sound.autoConsole
            heading: "EFECTOS MUSICÓLOGO DSP"
            step: 180

            Repeater {
                model: card.effects
                AutoTogglePill {
                    required property var modelData
                    title: modelData.title
                    description: modelData.description
                    iconName: modelData.icon
                    active: card.sound[modelData.setting]
                    onClicked: card.sound[modelData.toggle]()
                }
            }
        }
    }
}
