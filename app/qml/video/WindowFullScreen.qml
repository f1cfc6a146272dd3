import QtQuick
import QtQuick.Window

// Makes the top-level window full screen while active; when it ends, the
// window gets back the state, size and place it had before.
QtObject {
    id: fullScreen

    property var window: null
    property bool active: false

    property int _previousVisibility: Window.Windowed
    property rect _previousGeometry

    onActiveChanged: active ? _enter() : _leave()

    function _enter() {
        if (!window)
            return;
        _previousVisibility = window.visibility;
        _previousGeometry = Qt.rect(window.x, window.y, window.width, window.height);
        window.showFullScreen();
    }

    function _leave() {
        // A window that was full screen already stays so.
        if (!window || window.visibility !== Window.FullScreen || _previousVisibility === Window.FullScreen)
            return;
        if (_previousVisibility === Window.Maximized) {
            window.showMaximized();
            return;
        }
        window.showNormal();
        window.x = _previousGeometry.x;
        window.y = _previousGeometry.y;
        window.width = _previousGeometry.width;
        window.height = _previousGeometry.height;
    }
}
