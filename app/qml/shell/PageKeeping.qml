import QtQuick
import Velmora

// What the shell keeps for its pages while the user moves between them: the
// page on show, and the text fields and scroll positions each start empty.
QtObject {
    // Any value that is not a page shows the library.
    property int page: ShellPage.YouTube
    property string youtubeSearchText: ""
    property string libraryFilterText: ""
    property real chipRowOffset: 0
}
