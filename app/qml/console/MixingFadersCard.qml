pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora
import "ConsoleTexts.js" as ConsoleTexts

// The preamp and the four bands (_buildMixingFadersCard). The card takes its
// form from its own width: from 560 pixels five standing faders side by side,
// below that five lying strips one under the other. Both forms stay built and
// only one shows: rebuilding them while the layout places them crashes it.
ThemedCard {
    id: card

    required property SoundState sound

    readonly property bool usesVerticalFaders: width >= 560

    // The preamp first, then the bands from low to high.
    readonly property var channels: [
        { label: "PLANTA", secondLabel: "PREAMP", title: "SUPER-VOLUMEN / PLANTA",
          description: "Amplifica hasta 200% (+12dB)", setting: "preampGain", isPreamp: true },
        { label: "BAJOS", secondLabel: "80 Hz", title: "BAJOS / SUBWOOFER (35Hz - 160Hz)",
          description: "Graves profundos, retumbe y pegaera pesada", setting: "bassGain", isPreamp: false },
        { label: "BOCES", secondLabel: "800 Hz", title: "BOCES / MEDIEROS (250Hz - 1.5kHz)",
          description: "Voces frontales, coros y cuerpo de voceteo", setting: "midGain", isPreamp: false },
        { label: "DRIVER", secondLabel: "3.5 kHz", title: "DRIVER / CORNETAS (1.8kHz - 5.5kHz)",
          description: "Proyección vocal penetrante y agudo medio", setting: "driverGain", isPreamp: false },
        { label: "TUITER", secondLabel: "12 kHz", title: "TUITER / BALAS (6kHz - 20kHz)",
          description: "Super agudos de titanio y brillo cortante", setting: "trebleGain", isPreamp: false }
    ]

    function valueOf(channel) {
        return sound[channel.setting];
    }

    function change(channel, value) {
        switch (channel.setting) {
        case "preampGain":
            sound.setPreampGain(value);
            break;
        case "bassGain":
            sound.setBassGain(value);
            break;
        case "midGain":
            sound.setMidGain(value);
            break;
        case "driverGain":
            sound.setDriverGain(value);
            break;
        case "trebleGain":
            sound.setTrebleGain(value);
            break;
        }
    }

    implicitHeight: column.implicitHeight + 28

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 14
        spacing: VelmoraTheme.spacing.md

        RowLayout {
            Layout.fillWidth: true
            spacing: VelmoraTheme.spacing.sm

            MaterialIcon {
                name: "tune"
                size: 20
                color: VelmoraTheme.colors.cyan
            }
            Label {
                Layout.fillWidth: true
                text: "CANALES DE ECUALIZACIÓN & AMPLIFICACIÓN"
                color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
                font.pixelSize: VelmoraTheme.typeScale.bodyLarge
                font.weight: Font.Black
                elide: Text.ElideRight
            }
            ThemedTextButton {
                text: "Reset"
                iconName: "restart_alt"
                color: VelmoraTheme.colors.cyan
                onClicked: card.sound.resetEqualizer()
            }
        }

        RowLayout {
            objectName: "verticalFaders"
            Layout.fillWidth: true
            visible: card.usesVerticalFaders
            spacing: 0

            Repeater {
                model: card.channels
                VerticalFaderStrip {
                    required property var modelData
                    // Equal shares of the card, whatever each strip's texts need.
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: modelData.label
                    secondLabel: modelData.secondLabel
                    from: modelData.isPreamp ? 1 : -12
                    to: modelData.isPreamp ? 2 : 12
                    value: card.valueOf(modelData)
                    valueText: modelData.isPreamp ? ConsoleTexts.preampPercent(value) : ConsoleTexts.verticalBandText(value)
                    onMoved: value => card.change(modelData, value)
                    // The preamp's range starts at unity; the bands' default is flat.
                    onResetRequested: card.change(modelData, modelData.isPreamp ? 1.0 : 0.0)
                }
            }
        }

        ColumnLayout {
            objectName: "horizontalStrips"
            Layout.fillWidth: true
            visible: !card.usesVerticalFaders
            spacing: VelmoraTheme.spacing.md

            Repeater {
                model: card.channels
                HorizontalChannelStrip {
                    required property var modelData
                    Layout.fillWidth: true
                    title: modelData.title
                    description: modelData.description
                    from: modelData.isPreamp ? 1 : -12
                    to: modelData.isPreamp ? 2 : 12
                    value: card.valueOf(modelData)
                    valueText: modelData.isPreamp ? ConsoleTexts.preampHorizontalText(value) : ConsoleTexts.horizontalBandText(value)
                    onMoved: value => card.change(modelData, value)
                }
            }
        }
    }
}
