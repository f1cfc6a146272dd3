pragma Singleton
import QtQuick
import Velmora

// How a track's place shows: colour, icon, and the labels of the normal and
// the compact row.
QtObject {
    function color(source) {
        switch (source) {
        case VelmoraEnums.TrackSource.Vault:
            return VelmoraTheme.colors.vault;
        case VelmoraEnums.TrackSource.Device:
            return VelmoraTheme.colors.device;
        default:
            return VelmoraTheme.colors.youtubeStream;
        }
    }

    function icon(source) {
        switch (source) {
        case VelmoraEnums.TrackSource.Vault:
            return "shield";
        case VelmoraEnums.TrackSource.Device:
            return "folder_special";
        default:
            return "cloud_queue";
        }
    }

    function label(source) {
        switch (source) {
        case VelmoraEnums.TrackSource.Vault:
            return "Velmora Vault";
        case VelmoraEnums.TrackSource.Device:
            return "En Dispositivo";
        default:
            return "YouTube Stream";
        }
    }
}
