import QtQuick
import Velmora

// The square picture of a track: its cover file, else its https thumbnail,
// else the fallback gradient tinted by where the track itself lives.
Item {
    id: artwork

    property var track: null
    property real size: 54
    property real radius: VelmoraTheme.radii.lg

    readonly property string coverPath: track ? track.localCoverPath : ""
    readonly property string thumbnailUrl: track ? track.thumbnailUrl : ""
    // A cover path wins even when its file has gone: the fallback then, not the thumbnail.
    readonly property string pictureSource: coverPath.length > 0 ? (picture.fileExists(coverPath) ? coverPath : "")
                                                                  : thumbnailUrl.startsWith("https://") ? thumbnailUrl : ""
    readonly property bool showsFallback: picture.status !== ArtworkImage.Ready

    implicitWidth: size
    implicitHeight: size

    ArtworkImage {
        id: picture
        anchors.fill: parent
        radius: artwork.radius
        source: artwork.pictureSource
        fallbackTint: SourceStyles.color(artwork.track ? artwork.track.source : VelmoraEnums.TrackSource.YouTubeStream)
    }
    MaterialIcon {
        anchors.centerIn: parent
        visible: artwork.showsFallback
        name: "music_note"
        size: artwork.size * 0.48
        color: VelmoraTheme.colors.onAccent
    }
}
