import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// One DI model of the bass pedal: title and subtitle, lit while it is the model
// in use (_buildZoomDiModelPill).
AbstractButton {
    id: pill

    required property string title
    required property string subtitle
    required property bool lit
    property color accent: VelmoraTheme.colors.violet

    implicitWidth: 176
    implicitHeight: 54
    padding: 10
    hoverEnabled: true

    contentItem: ColumnLayout {
        spacing: VelmoraTheme.spacing.hair

        Label {
            Layout.fillWidth: true
            text: pill.title
            color: pill.lit ? VelmoraTheme.darkTheme.colorScheme.surfaceContent : VelmoraTheme.colors.grey
            font.pixelSize: VelmoraTheme.typeScale.label
            font.weight: Font.Black
            elide: Text.ElideRight
        }
        Label {
            Layout.fillWidth: true
            text: pill.subtitle
            color: VelmoraTheme.colors.grey
            font.pixelSize: VelmoraTheme.typeScale.tiny
            elide: Text.ElideRight
        }
    }

    background: Rectangle {
        radius: VelmoraTheme.radii.lg
        color: pill.lit ? VelmoraTheme.tint(pill.accent, 0.3) : VelmoraTheme.tint(VelmoraTheme.colors.white, pill.hovered ? 0.07 : 0.04)
        border.width: pill.lit ? 2 : 1
        border.color: pill.lit ? pill.accent : VelmoraTheme.tint(VelmoraTheme.colors.white, 0.1)
    }

    Accessible.role: Accessible.RadioButton
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: lit
}
