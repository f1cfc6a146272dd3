pragma Singleton
import QtQuick

// Every list of the application scrolls by dragging with any of these pointer
// kinds, the mouse included, as on a touch screen.
QtObject {
    readonly property var dragDevices: [PointerDevice.TouchScreen, PointerDevice.Mouse, PointerDevice.TouchPad, PointerDevice.Stylus]
    readonly property int acceptedDevices: PointerDevice.TouchScreen | PointerDevice.Mouse | PointerDevice.TouchPad | PointerDevice.Stylus
}
