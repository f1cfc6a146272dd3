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

    required property var sound

    readonly property var presets: [
        { name: "Tambora Dominicana Live", color: "#D97706" },
        { name: "Zoom B2 FOUR • Sub-Depth DI", color: "#7C3AED" },
        { name: "Chuchero / Voceteo Callejero", color: "#DB2777" },
        { name: "Pegaera Sub-Bass", color: "#DC2626" },
        { name: "Open Show (Car Audio Fest)", color: "#EA580C" },
        { name: "Discoteca / Club", color: "#C026D3" },
        { name: "Auto-Ajuste Inteligente", color: "#0891B2" },
        { name: "Plano / Estudio", color: "#475569" }
    ]

    spacing: 10

    Label {
        Layout.fillWidth: true
        text: "PRESETS PRECONFIGURADOS DE CONSOLA"
        color: VelmoraTheme.colors.grey
        font.pixelSize: 11
        font.weight: Font.Bold
        font.letterSpacing: 1
        elide: Text.ElideRight
    }

    Flow {
        Layout.fillWidth: true
        spacing: 8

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
