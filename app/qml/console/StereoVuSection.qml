import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora
import "ConsoleTexts.js" as ConsoleTexts

// The simulated stereo level meter and the effective volume
// (_buildStereoVuSection). The volume text turns amber while the preamp
// amplifies by more than a fifth.
ThemedCard {
    id: section

    required property real leftLevel
    required property real rightLevel
    required property real effectiveVolume
    required property real preampGain

    implicitHeight: column.implicitHeight + 28

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 14
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: VelmoraTheme.spacing.sm

            Label {
                Layout.fillWidth: true
                text: "MEDIDOR ESTÉREO VU"
                color: VelmoraTheme.colors.grey
                font.pixelSize: VelmoraTheme.typeScale.caption
                font.weight: Font.Bold
                font.letterSpacing: 1
                elide: Text.ElideRight
            }
            Label {
                objectName: "effectiveVolumeText"
                text: ConsoleTexts.effectiveVolumeText(section.effectiveVolume)
                color: section.preampGain > 1.2 ? VelmoraTheme.console.amber : VelmoraTheme.colors.cyan
                font.pixelSize: VelmoraTheme.typeScale.label
                font.weight: Font.Bold
            }
        }
        SingleVuBar {
            Layout.fillWidth: true
            channel: "L"
            level: section.leftLevel
        }
        SingleVuBar {
            Layout.fillWidth: true
            channel: "R"
            level: section.rightLevel
        }
    }
}
