import QtQuick
import Velmora

// Which update strip shows, if any: an update running, an update offered, or
// a message of the last check, tested in that order. The shell reads it to
// know whether to build the strip; the strip reads it for what to show.
QtObject {
    readonly property UpdateState update: AppScope.controller.update
    // The controller's "none" reaches QML as undefined; an empty text is still a message.
    readonly property bool hasMessage: update.statusMessage !== undefined && update.statusMessage !== null
    readonly property string message: {
        const text = update.statusMessage;
        return text === undefined || text === null ? "" : text;
    }
    readonly property bool hasOffer: update.updateInfo ? true : false
    readonly property string bannerState: update.isUpdating ? "updating" : hasOffer ? "available"
                                                                : hasMessage ? "message" : ""
    readonly property bool shown: bannerState.length > 0
}
