pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The play queue in a sheet: its count, "Vaciar cola" when there is more than
// one entry, and a row per entry, built as they scroll into view. A tap on a
// row plays that entry and closes the sheet. It follows the queue while open
// and is never taller than three quarters of the window.
BottomSheet {
    id: sheet

    readonly property QueueState queueState: AppScope.controller.queueState
    readonly property int count: queueState.count
    readonly property real headerHeight: 56

    heightFraction: 0.75
    // The drag handle above the content.
    naturalHeight: 36 + headerHeight + (count === 0 ? emptyState.implicitHeight : entries.contentHeight + 16)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: sheet.headerHeight
            Layout.leftMargin: VelmoraTheme.spacing.xl
            Layout.rightMargin: VelmoraTheme.spacing.md
            spacing: 10

            MaterialIcon {
                name: "queue_music"
                size: 24
                color: VelmoraTheme.colors.cyan
            }
            Label {
                objectName: "queueTitle"
                Layout.fillWidth: true
                text: "Cola de Reproducción (" + sheet.count + ")"
                elide: Text.ElideRight
                font.pixelSize: VelmoraTheme.typeScale.titleLarge
                font.weight: Font.Bold
                color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
            }
            ThemedTextButton {
                visible: sheet.count > 1
                text: "Vaciar cola"
                iconName: "clear_all"
                color: VelmoraTheme.colors.red
                onClicked: sheet.queueState.clearQueue()
            }
        }

        ColumnLayout {
            id: emptyState
            objectName: "queueEmptyState"
            Layout.fillWidth: true
            Layout.bottomMargin: VelmoraTheme.spacing.huge
            visible: sheet.count === 0
            spacing: 10

            MaterialIcon {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: VelmoraTheme.spacing.lg
                name: "queue_music"
                size: 64
                color: VelmoraTheme.tint(VelmoraTheme.colors.white, 0.24)
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "La cola está vacía"
                font.pixelSize: VelmoraTheme.typeScale.title
                font.weight: Font.DemiBold
                color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: VelmoraTheme.spacing.huge
                Layout.rightMargin: VelmoraTheme.spacing.huge
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Usa el botón \"Cola\" en cualquier canción para agregarla."
                font.pixelSize: VelmoraTheme.typeScale.body
                color: VelmoraTheme.colors.grey
            }
        }

        ListView {
            id: entries
            objectName: "queueList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: sheet.count > 0
            clip: true
            bottomMargin: VelmoraTheme.spacing.lg
            model: sheet.queueState.tracks
            boundsBehavior: Flickable.StopAtBounds

            delegate: QueueRow {
                width: ListView.view.width
                currentIndex: sheet.queueState.currentIndex
                onChosen: position => {
                    AppScope.controller.playback.playTrackAt(position);
                    sheet.close();
                }
                onRemoveRequested: position => sheet.queueState.removeFromQueueAt(position)
            }
        }
    }
}
