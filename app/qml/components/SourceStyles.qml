pragma Singleton
import QtQuick
import Velmora

// How a track's place shows: colour, icon, and the labels of the normal and
// the compact row. Sources are the controller's numbers (EnumValues).
QtObject {
    function color(source) {
        switch (source) {
        case EnumValues.sourceVault:
            return VelmoraTheme.colors.vault;
        case EnumValues.sourceDevice:
            return VelmoraTheme.colors.device;
        default:
            return VelmoraTheme.colors.youtubeStream;
        }
    }

    function icon(source) {
        switch (source) {
        case EnumValues.sourceVault:
            return "shield";
        case EnumValues.sourceDevice:
            return "folder_special";
        default:
            return "cloud_queue";
        }
    }

    function label(source) {
        switch (source) {
        case EnumValues.sourceVault:
            return "Velmora Vault";
        case EnumValues.sourceDevice:
            return "En Dispositivo";
        default:
            return "YouTube Stream";
        }
    }
}
