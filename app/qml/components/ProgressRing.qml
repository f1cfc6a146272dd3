import QtQuick
import Velmora

// A download's progress as a ring with the percentage, rounded to a whole
// number, in its centre.
Item {
    id: ring

    property real progress: 0
    property color color: VelmoraTheme.colors.cyan

    readonly property int percent: Math.round(progress * 100)

    implicitWidth: 30
    implicitHeight: 30
    onProgressChanged: arc.requestPaint()

    Canvas {
        id: arc
        anchors.fill: parent
        onPaint: {
            const context = getContext("2d");
            const centre = width / 2;
            const lineWidth = 2.5;
            context.reset();
            context.lineWidth = lineWidth;
            context.strokeStyle = VelmoraTheme.tint(VelmoraTheme.colors.white, 0.12);
            context.beginPath();
            context.arc(centre, centre, centre - lineWidth, 0, 2 * Math.PI);
            context.stroke();
            context.strokeStyle = ring.color;
            context.beginPath();
            context.arc(centre, centre, centre - lineWidth, -Math.PI / 2,
                        -Math.PI / 2 + 2 * Math.PI * Math.max(0, Math.min(1, ring.progress)));
            context.stroke();
        }
    }
    Text {
        anchors.centerIn: parent
        text: ring.percent
        font.pixelSize: VelmoraTheme.typeScale.micro
        font.weight: Font.Bold
        color: ring.color
    }
}
