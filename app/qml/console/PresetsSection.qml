pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The eight presets as chips that wrap, each lit in its own colour while its
// name is the selected one; a custom or unknown name lights none. A tap sets
// the preset again even when it is already selected (_buildPresetsSection).
ColumnLayout {
    id: section

    required property SoundState sound

    readonly property var presets: [
        { name: "Tambora Dominicana Live", color: VelmoraTheme.console.presetTambora },
        { name: "Zoom B2 FOUR • Sub-Depth DI", color: VelmoraTheme.console.presetZoom },
        { name: "Chuchero / Voceteo Callejero", color: VelmoraTheme.console.presetChuchero },
        { name: "Pegaera Sub-Bass", color: VelmoraTheme.console.presetPegaera },
        { name: "Open Show (Car Audio Fest)", color: VelmoraTheme.console.presetOpenShow },
        { name: "Discoteca / Club", color: VelmoraTheme.console.presetDiscoteca },
        { name: "Auto-Ajuste Inteligente", color: VelmoraTheme.console.presetAuto },
        { name: "Plano / Estudio", color: VelmoraTheme.console.presetFlat }
    ]

    spacing: 10

    Label {
        Layout.fillWidth: true
        text: "PRESETS PRECONFIGURADOS DE CONSOLA"
        color: VelmoraTheme.colors.grey
        font.pixelSize: VelmoraTheme.typeScale.caption
        font.weight: Font.Bold
        font.letterSpacing: 1
        elide: Text.ElideRight
    }

    Flow {
        Layout.fillWidth: true
        spacing: VelmoraTheme.spacing.sm

        Repeater {
            model: section.presets
            ThemedChip {
                required property var modelData
                text: modelData.name
                selected: section.sound.eqPresetName === modelData.name
                showCheckmark: true
                selectedColor: modelData.color
                onClicked: section.sound.setEqPreset(modelData.name)
            }
        }
    }
}
