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

    readonly property var queueState: AppScope.controller ? AppScope.controller.queueState : null
    readonly property int count: queueState ? queueState.count : 0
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
            Layout.leftMargin: 20
            Layout.rightMargin: 12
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
                font.pixelSize: 18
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
            Layout.bottomMargin: 32
            visible: sheet.count === 0
            spacing: 10

            MaterialIcon {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 16
                name: "queue_music"
                size: 64
                color: Qt.rgba(1, 1, 1, 0.24)
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "La cola está vacía"
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: VelmoraTheme.darkTheme.colorScheme.surfaceContent
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: 32
                Layout.rightMargin: 32
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Usa el botón \"Cola\" en cualquier canción para agregarla."
                font.pixelSize: 13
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
            bottomMargin: 16
            model: sheet.queueState ? sheet.queueState.tracks : null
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
