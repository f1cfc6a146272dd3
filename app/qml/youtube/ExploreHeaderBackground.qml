import QtQuick
import Velmora

// The explore header's card: a diagonal gradient from deep violet to dark
// teal with a faint cyan border. Qt Quick's own gradients run only along one
// axis, so it is painted.
Canvas {
    id: background

    readonly property real radius: VelmoraTheme.radii.xl
    readonly property color startColor: VelmoraTheme.screens.exploreHeaderStart
    readonly property color endColor: VelmoraTheme.screens.exploreHeaderEnd
    readonly property color borderColor: VelmoraTheme.tint(VelmoraTheme.colors.cyan, 0.25)

    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const context = getContext("2d");
        context.reset();
        const inset = 0.5;
        context.beginPath();
        context.roundedRect(inset, inset, width - 2 * inset, height - 2 * inset, radius, radius);
        const gradient = context.createLinearGradient(0, 0, width, height);
        gradient.addColorStop(0, startColor);
        gradient.addColorStop(1, endColor);
        context.fillStyle = gradient;
        context.fill();
        context.lineWidth = 1;
        context.strokeStyle = borderColor;
        context.stroke();
    }
}
