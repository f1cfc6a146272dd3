import QtQuick
import Velmora

// An icon of the Material Icons font, named by its glyph (the font's ligature
// for "travel_explore" draws that icon). The glyph is a square of `size`.
Text {
    property string name
    property real size: 24

    text: name
    color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
    font.family: "Material Icons"
    font.pixelSize: size
    // Upper-cased letters would no longer spell the ligature.
    font.capitalization: Font.MixedCase
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    // The glyph's name means nothing read aloud; the control around it names it.
    Accessible.ignored: true
}
