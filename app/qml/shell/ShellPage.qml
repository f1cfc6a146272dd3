import QtQml

// The shell's pages, in the order of the sidebar's entries; the bottom bar
// offers all but the video page.
QtObject {
    enum Page {
        YouTube,
        Library,
        Storage,
        Playlists,
        Console,
        Video
    }
}
