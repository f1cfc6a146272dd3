import QtQuick
import Velmora

// A continuous console slider: it shows the setting, thumb kept inside the
// range, and reports every movement, not only the release. While the thumb is
// held it follows the hand: the setting's own updates trail the movements.
ThemedSlider {
    id: slider

    required property real settingValue

    signal changedByUser(real value)

    Binding on value {
        value: slider.settingValue
        when: !slider.pressed
        restoreMode: Binding.RestoreNone
    }

    onMoved: changedByUser(value)
}
