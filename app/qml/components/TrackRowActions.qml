pragma Singleton
import QtQuick
import Velmora

// What a track row's requests do in the program's lists: play with the row's
// list as the queue, queue with a message that offers the queue, download into
// the vault with its messages, mark as favourite, delete from the library. A
// list wires each row once, when the row is made. `row` is a TrackTile, left
// untyped: a singleton naming a sibling type makes the type loader see a cycle.
QtObject {
    function follow(row) {
        row.playRequested.connect(() => AppScope.controller.playback.playTrack(row.track, row.queueContext));
        row.queueRequested.connect(() => addToQueue(row.track));
        row.downloadRequested.connect(() => downloadToVault(row.track, row.guard));
        row.favouriteRequested.connect(() => AppScope.controller.library.toggleFavorite(row.track));
        row.deleteRequested.connect(() => AppScope.controller.library.deleteTrackFromLibrary(row.track));
    }

    function addToQueue(track) {
        const queue = AppScope.controller.queueState;
        queue.addToQueue(track);
        AppMessenger.hideSnackBars();
        AppMessenger.showSnackBarWithAction("Añadida a la cola: " + track.title, "Ver Cola (" + queue.count + ")",
                                            () => AppMessenger.queueSheetRequested(), {
                                                icon: "queue_music",
                                                iconColor: VelmoraTheme.colors.cyan,
                                                background: VelmoraTheme.screens.queueSnackBar,
                                                borderColor: VelmoraTheme.tint(VelmoraTheme.colors.cyan, 0.40),
                                                singleLine: true
                                            });
    }

    // `guard.alive` turns false when the row goes; the saved message needs the row still there.
    function downloadToVault(track, guard) {
        AppMessenger.showSnackBar("Descargando \"" + track.title + "\" en alta calidad a Velmora Vault...");
        AppScope.controller.downloads.downloadToVault(track).then(saved => {
            if (!saved || !guard.alive)
                return;
            AppMessenger.showSnackBar("Guardado en Velmora Vault: " + saved.title + " (" + saved.qualityBadge + ")");
        });
    }
}
