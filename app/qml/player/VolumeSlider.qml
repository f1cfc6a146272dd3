import QtQuick
import QtQuick.Controls
import Velmora

// The volume in 20 steps of 5 %; muted, it stands at 0.
ThemedSlider {
    id: slider

    required property PlayerReadout readout

    from: 0
    to: 1
    stepSize: 0.05
    snapMode: Slider.SnapAlways
    label: readout.volumeLabel
    onMoved: AppScope.controller.playback.setVolume(value)

    Binding {
        target: slider
        property: "value"
        value: slider.readout.isMuted ? 0 : slider.readout.volume
        when: !slider.pressed
        restoreMode: Binding.RestoreNone
    }

    Accessible.name: "Volumen"
}
