import QtQuick
import Velmora

// The position slider in whole seconds. While the user holds it the thumb
// stays under the pointer instead of following the engine's reports, and
// every whole second it passes is sought.
ThemedSlider {
    id: slider

    required property PlayerReadout readout

    property int lastSought: -1

    from: 0
    to: readout.lengthSeconds
    onPressedChanged: lastSought = -1
    onMoved: {
        const seconds = Math.round(value);
        if (seconds === lastSought)
            return;
        lastSought = seconds;
        AppScope.controller.playback.seek(seconds * 1000);
    }

    Binding {
        target: slider
        property: "value"
        value: slider.readout.positionSeconds
        when: !slider.pressed
        restoreMode: Binding.RestoreNone
    }

    Accessible.name: "Posición de reproducción"
}
