import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// One entry of the queue sheet: its place counted from 1, artwork, texts, and
// "En vivo" for the current entry or a button that takes any other out.
ItemDelegate {
    id: row

    required property int index
    required property var record
    required property int currentIndex

    signal chosen(int position)
    signal removeRequested(int position)

    readonly property bool isCurrent: index === currentIndex

    padding: 0
    leftPadding: VelmoraTheme.spacing.xl
    rightPadding: VelmoraTheme.spacing.md
    implicitHeight: 60
    onClicked: chosen(index)

    background: Rectangle {
        color: row.isCurrent ? VelmoraTheme.tint(VelmoraTheme.colors.cyan, 0.08) : row.hovered ? VelmoraTheme.tint(VelmoraTheme.colors.white, 0.04) : "transparent"
    }

    contentItem: RowLayout {
        spacing: VelmoraTheme.spacing.md

        Label {
            objectName: "queuePosition"
            Layout.preferredWidth: 30
            text: "#" + (row.index + 1)
            font.pixelSize: VelmoraTheme.typeScale.body
            font.weight: Font.DemiBold
            color: VelmoraTheme.colors.grey
        }
        TrackArtwork {
            track: row.record
            size: 40
            radius: VelmoraTheme.radii.md
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: VelmoraTheme.spacing.hair
            Label {
                objectName: "queueTitle"
                Layout.fillWidth: true
                text: row.record.title
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: VelmoraTheme.typeScale.bodyLarge
                font.weight: row.isCurrent ? Font.Bold : Font.Normal
                color: row.isCurrent ? VelmoraTheme.colors.cyan : VelmoraTheme.darkTheme.colorScheme.surfaceContent
            }
            Label {
                Layout.fillWidth: true
                text: row.record.artist + " • " + SourceStyles.label(row.record.source)
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: VelmoraTheme.typeScale.label
                color: VelmoraTheme.colors.grey
            }
        }
        Label {
            objectName: "liveBadge"
            visible: row.isCurrent
            text: "En vivo"
            leftPadding: 26
            rightPadding: VelmoraTheme.spacing.sm
            topPadding: 3
            bottomPadding: 3
            font.pixelSize: VelmoraTheme.typeScale.caption
            font.weight: Font.Bold
            color: VelmoraTheme.colors.cyan
            background: Rectangle {
                radius: VelmoraTheme.radii.control
                color: VelmoraTheme.tint(VelmoraTheme.colors.cyan, 0.14)

                MaterialIcon {
                    x: 7
                    anchors.verticalCenter: parent.verticalCenter
                    name: "equalizer"
                    size: 15
                    color: VelmoraTheme.colors.cyan
                }
            }
        }
        IconButton {
            visible: !row.isCurrent
            iconName: "close"
            iconColor: VelmoraTheme.colors.grey
            iconSize: 20
            tooltip: "Quitar de la cola"
            onClicked: row.removeRequested(row.index)
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: record.title
}
