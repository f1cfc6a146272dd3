import QtQuick
import Velmora

// A card as the theme draws it: flat, rounded, with a faint white border.
Rectangle {
    color: VelmoraTheme.darkTheme.card.color
    radius: VelmoraTheme.darkTheme.card.radius
    border.width: VelmoraTheme.darkTheme.card.borderWidth
    border.color: VelmoraTheme.darkTheme.card.borderColor
}
