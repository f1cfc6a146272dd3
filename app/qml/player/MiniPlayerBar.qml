import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The bar under the pages that shows the current track and its transport.
// Narrow: a progress line over the artwork, the texts and previous, play and
// next. Wide: the track with its badges, the full transport with the position
// slider, and the tools. Without a current track it is absent. A tap on it
// outside its controls asks for the full player.
Rectangle {
    id: bar

    property bool isWide: false

    signal openRequested
    signal consoleRequested

    readonly property AppController controller: AppScope.controller
    readonly property PlaybackState playback: controller.playback
    readonly property var track: readout.track
    readonly property color sourceColor: track ? SourceStyles.color(track.source) : VelmoraTheme.colors.grey
    readonly property string sourceLabel: track ? SourceStyles.label(track.source) : ""

    visible: readout.hasTrack
    implicitHeight: isWide ? 88 : 68
    color: VelmoraTheme.colors.panel

    PlayerReadout {
        id: readout
    }

    Rectangle {
        width: parent.width
        height: 1
        color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.07)
    }

    MouseArea {
        objectName: "miniPlayerTapArea"
        anchors.fill: parent
        onClicked: bar.openRequested()
        Accessible.role: Accessible.Button
        Accessible.name: "Mostrar reproductor"
    }

    // Narrow form.
    Item {
        anchors.fill: parent
        visible: !bar.isWide

        Rectangle {
            objectName: "progressLine"
            width: parent.width
            height: 2
            color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.10)

            Rectangle {
                readonly property real fraction: readout.lengthSeconds > 0 ? readout.positionSeconds / readout.lengthSeconds : 0
                width: parent.width * fraction
                height: parent.height
                color: VelmoraTheme.colors.cyan
            }
        }

        RowLayout {
            anchors.fill: parent
            anchors.topMargin: VelmoraTheme.spacing.hair
            anchors.leftMargin: VelmoraTheme.spacing.md
            anchors.rightMargin: VelmoraTheme.spacing.sm
            spacing: 10

            TrackArtwork {
                track: bar.track
                size: 44
                radius: VelmoraTheme.radii.lg
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: VelmoraTheme.spacing.hair
                Label {
                    objectName: "narrowTitle"
                    Layout.fillWidth: true
                    text: bar.track ? bar.track.title : ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: VelmoraTheme.typeScale.bodyLarge
                    font.weight: Font.DemiBold
                    color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
                }
                Label {
                    Layout.fillWidth: true
                    text: bar.track ? bar.track.artist + " • " + bar.sourceLabel : ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: VelmoraTheme.typeScale.label
                    color: VelmoraTheme.colors.grey
                }
            }
            TransportRow {
                showsModes: false
            }
        }
    }

    // Wide form: track area, transport (the widest), tools.
    RowLayout {
        id: wideForm

        readonly property real trackAreaWidth: Math.round(bar.width * 0.26)
        readonly property real transportMinimum: 260
        // What is left for the tools once the others have their share.
        readonly property real toolsRoom: width - trackAreaWidth - transportMinimum - 2 * spacing

        anchors.fill: parent
        anchors.leftMargin: VelmoraTheme.spacing.lg
        anchors.rightMargin: VelmoraTheme.spacing.md
        visible: bar.isWide
        spacing: VelmoraTheme.spacing.lg

        RowLayout {
            objectName: "trackArea"
            Layout.preferredWidth: wideForm.trackAreaWidth
            Layout.maximumWidth: Layout.preferredWidth
            spacing: VelmoraTheme.spacing.md

            TrackArtwork {
                track: bar.track
                size: 56
                radius: VelmoraTheme.radii.lg
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: VelmoraTheme.spacing.xxs
                RowLayout {
                    Layout.fillWidth: true
                    spacing: VelmoraTheme.spacing.sm
                    Label {
                        objectName: "wideTitle"
                        // As wide as the title, up to what the badge leaves. The row
                        // shares the room out; a width bound to the row's own width
                        // would make each layout pass ask for another.
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        text: bar.track ? bar.track.title : ""
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: VelmoraTheme.typeScale.subtitle
                        font.weight: Font.DemiBold
                        color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
                    }
                    Label {
                        id: sourceBadge
                        objectName: "sourceBadge"
                        text: bar.sourceLabel
                        font.pixelSize: VelmoraTheme.typeScale.tiny
                        font.weight: Font.Bold
                        color: bar.sourceColor
                        leftPadding: VelmoraTheme.spacing.xs
                        rightPadding: VelmoraTheme.spacing.xs
                        topPadding: VelmoraTheme.spacing.hair
                        bottomPadding: VelmoraTheme.spacing.hair
                        background: Rectangle {
                            radius: VelmoraTheme.radii.sm
                            color: VelmoraTheme.tint(bar.sourceColor, 0.18)
                        }
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: bar.track ? bar.track.artist + " • " + bar.track.qualityBadge : ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: VelmoraTheme.typeScale.label
                    color: VelmoraTheme.colors.grey
                }
            }
        }

        ColumnLayout {
            objectName: "transportArea"
            Layout.fillWidth: true
            Layout.minimumWidth: wideForm.transportMinimum
            spacing: 0

            TransportRow {
                Layout.alignment: Qt.AlignHCenter
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: VelmoraTheme.spacing.sm
                Label {
                    objectName: "timeText"
                    text: readout.timeText
                    font.pixelSize: VelmoraTheme.typeScale.caption
                    color: VelmoraTheme.colors.grey
                }
                PositionSlider {
                    objectName: "positionSlider"
                    Layout.fillWidth: true
                    readout: readout
                    topPadding: 0
                    bottomPadding: 0
                }
                Label {
                    objectName: "totalText"
                    text: readout.totalText
                    font.pixelSize: VelmoraTheme.typeScale.caption
                    color: VelmoraTheme.colors.grey
                }
            }
        }

        MiniPlayerTools {
            objectName: "toolsArea"
            Layout.preferredWidth: Math.max(0, Math.min(implicitWidth, Math.round(bar.width * 0.42), wideForm.toolsRoom))
            Layout.fillHeight: true
            readout: readout
            onConsoleRequested: bar.consoleRequested()
            onOpenRequested: bar.openRequested()
        }
    }
}
