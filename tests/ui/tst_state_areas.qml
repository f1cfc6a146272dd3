import QtQuick
import QtTest
import Velmora
import VelmoraTest

// The state objects and operations that the screens stand on, used from QML
// as the screens use them.
Item {
    id: window
    width: 800
    height: 600

    Component {
        id: appComponent
        VelmoraApp {
            anchors.fill: parent
        }
    }

    // Counts how often each binding is evaluated.
    Component {
        id: probeComponent
        QtObject {
            required property var controller
            // Plain counters: changing them must not re-evaluate anything.
            readonly property var reads: ({position: 0, counts: 0})
            readonly property real position: {
                reads.position++;
                return controller.playback.position;
            }
            readonly property int libraryCounts: {
                reads.counts++;
                return controller.library.trackCount + controller.library.vaultTrackCount
                        + controller.storage.deviceTrackCount;
            }
        }
    }

    SignalSpy {
        id: changedRows
        signalName: "dataChanged"
    }
    SignalSpy {
        id: resets
        signalName: "modelReset"
    }
    SignalSpy {
        id: insertedRows
        signalName: "rowsInserted"
    }

    TestCase {
        name: "StateAreas"
        when: windowShown

        function createController() {
            const app = createTemporaryObject(appComponent, window);
            verify(app !== null);
            // Nothing arranged below may be replaced by the start-up library load.
            tryVerify(() => TestDriver.startupFinished());
            return app.controller;
        }

        function test_a_position_tick_touches_only_the_bindings_that_read_it() {
            const controller = createController();
            const probe = createTemporaryObject(probeComponent, window, {controller: controller});
            const positionBefore = probe.reads.position;
            const countsBefore = probe.reads.counts;

            TestDriver.reportPosition(1200);
            compare(controller.playback.position, 1200);
            compare(probe.position, 1200);
            compare(probe.reads.position, positionBefore + 1);
            compare(probe.reads.counts, countsBefore);

            // The same position again changes nothing at all.
            TestDriver.reportPosition(1200);
            compare(probe.reads.position, positionBefore + 1);
        }

        function test_a_favourite_in_a_long_library_changes_one_row() {
            const controller = createController();
            TestDriver.fillLibrary(10000);
            compare(controller.library.tracks.count, 10000);
            compare(controller.library.filteredTracks.count, 10000);

            for (const model of [controller.library.tracks, controller.library.filteredTracks]) {
                changedRows.target = model;
                resets.target = model;
                insertedRows.target = model;
                changedRows.clear();
                resets.clear();
                insertedRows.clear();
                const track = model.get(4321);
                controller.library.toggleFavorite(track);
                tryVerify(() => model.get(4321).isFavorite !== track.isFavorite);
                compare(changedRows.count, 1);
                compare(changedRows.signalArguments[0][0].row, 4321);
                compare(resets.count, 0);
                compare(insertedRows.count, 0);
                // The toggle has landed in both models before the next one starts.
                tryVerify(() => controller.library.tracks.get(4321).isFavorite
                          === controller.library.filteredTracks.get(4321).isFavorite);
            }
        }

        function test_the_filtered_model_follows_chip_and_query() {
            const controller = createController();
            TestDriver.fillLibrary(30);
            controller.library.setSearchQuery("zzz");
            compare(controller.library.searchQuery, "zzz");
            compare(controller.library.filteredTracks.count, 0);
            controller.library.setSearchQuery("");
            // The chips' filters as numbers: all, vault, device, favorites.
            controller.library.setFilter(1);
            compare(controller.library.filteredTracks.count, 0);
            controller.library.setFilter(2);
            compare(controller.library.filteredTracks.count, 30);
        }

        function test_create_playlist_resolves_from_qml() {
            const controller = createController();
            let resolved = false;
            controller.library.createPlaylist("  Noche  ", "").then(function() {
                resolved = true;
            }, function(message) {
                fail("rejected: " + message);
            });
            tryVerify(() => resolved);
            compare(controller.library.playlistCount, 1);
            compare(controller.library.playlists.get(0).name, "Noche");
        }

        function test_a_failing_operation_rejects_its_task() {
            const controller = createController();
            TestDriver.setPlaylistStoreBroken(true);
            let failure = "";
            let resolved = false;
            controller.library.createPlaylist("Rota", "").then(function() {
                resolved = true;
            }, function(message) {
                failure = message;
            });
            tryVerify(() => failure !== "");
            verify(!resolved);
            TestDriver.setPlaylistStoreBroken(false);
        }
    }
}
