import QtQuick
import QtTest
import Velmora
import VelmoraTest

// The storage center in the home shell, on a controller with a scripted
// engine and dialogs that answer what each test scripts: the cards and their
// figures, the buttons with their rules and snack bars, the watched folders,
// a running scan, and the download lines.
Item {
    id: window
    width: 1280
    height: 720

    Component {
        id: appComponent
        VelmoraApp {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "StoragePage"
        when: windowShown

        property var app: null
        property var shell: null
        property var controller: null

        function init() {
            window.width = 1280;
            app = createTemporaryObject(appComponent, window);
            tryVerify(() => TestDriver.startUpSettled());
            shell = app.home;
            controller = app.controller;
            TestDriver.answerPickers("", []);
            shell.selectedTab = 2;
            verify(byObjectName("storagePage") !== null);
        }

        // Folders, tracks and downloads are kept: each test starts without them.
        function cleanup() {
            TestDriver.setScanState(false, 0);
            TestDriver.clearDownloadTasks();
            TestDriver.setTrackStoreBroken(false);
            if (shell && shell.nowPlayingSheet && shell.nowPlayingSheet.visible)
                shell.nowPlayingSheet.close();
            if (controller) {
                for (const folder of controller.storage.watchedFolders)
                    controller.storage.removeWatchedFolder(folder);
                tryVerify(() => controller.storage.watchedFolders.length === 0);
            }
            TestDriver.storeLibraryTracks([]);
        }

        function find(item, matches) {
            if (matches(item))
                return item;
            const children = item.children || [];
            for (let i = 0; i < children.length; ++i) {
                const found = find(children[i], matches);
                if (found)
                    return found;
            }
            return null;
        }

        function findAll(item, matches, found) {
            const all = found || [];
            if (matches(item))
                all.push(item);
            const children = item.children || [];
            for (let i = 0; i < children.length; ++i)
                findAll(children[i], matches, all);
            return all;
        }

        // A control by its accessible name; text items (they count lines) are left out.
        function named(accessibleName, root) {
            return find(root || shell, item => item.visible && item.Accessible.name === accessibleName
                        && item.lineCount === undefined);
        }

        function byObjectName(name, root) {
            return find(root || shell, item => item.objectName === name);
        }

        function textShown(text, root) {
            return find(root || shell, item => item.visible && item.text === text) !== null;
        }

        function metricValue(objectName) {
            return byObjectName(objectName).value;
        }

        // Tracks stored as a scan or a download would store them.
        function storeTracks(vaultCount, deviceCount) {
            const tracks = [];
            for (let i = 0; i < vaultCount; ++i)
                tracks.push(TestDriver.makeTrack({ id: "vault_v" + i, title: "Guardada " + i, source: VelmoraEnums.TrackSource.Vault }));
            for (let i = 0; i < deviceCount; ++i)
                tracks.push(TestDriver.makeTrack({ id: "device_d" + i, title: "Local " + i, source: VelmoraEnums.TrackSource.Device }));
            TestDriver.storeLibraryTracks(tracks);
        }

        // Clicks a button and waits for its operation's snack bar (or for the
        // scan to end, when none is expected).
        function clickAndWaitForScan(name) {
            const button = named(name);
            verify(button !== null, name);
            shell.snackBars.hideAll();
            mouseClick(button);
            tryVerify(() => !controller.storage.isScanningDevice, 5000);
        }

        function test_titles_metrics_and_selectable_vault_path() {
            storeTracks(2, 3);
            verify(textShown("Centro de Almacenamiento Dual"));
            verify(textShown("Gestiona el almacenamiento interno aislado de la app (Velmora Vault) y las carpetas de música de tu dispositivo."));
            verify(textShown("1. Almacenamiento Propio (Velmora Vault)"));
            verify(textShown("Bóveda interna aislada para descargas de YouTube HQ y copias offline"));
            verify(textShown("2. Almacenamiento del Dispositivo"));
            verify(textShown("Se alimenta de las carpetas y archivos de música de tu PC o teléfono sin duplicarlos"));
            verify(textShown("Cola de Descargas HQ (YouTube → Velmora Vault)"));
            compare(metricValue("vaultTrackMetric"), "2");
            compare(metricValue("vaultSizeMetric"), controller.storage.formattedVaultSize);
            compare(metricValue("deviceTrackMetric"), "3");
            compare(metricValue("watchedFolderMetric"), "0");
            compare(byObjectName("vaultTrackMetric").valueColor, VelmoraTheme.colors.vault);
            compare(byObjectName("vaultSizeMetric").valueColor, VelmoraTheme.colors.cyan);
            compare(byObjectName("deviceTrackMetric").valueColor, VelmoraTheme.colors.device);
            compare(byObjectName("watchedFolderMetric").valueColor, VelmoraTheme.colors.violet);

            const path = byObjectName("vaultPathText");
            verify(controller.storage.vaultPath.length > 0);
            compare(path.text, "Ruta del Vault: " + controller.storage.vaultPath);
            verify(path.selectByMouse && path.readOnly, "the path can be selected and copied");
        }

        function test_every_control_has_an_accessible_name() {
            storeTracks(1, 0);
            TestDriver.putDownloadTask({ videoId: "a", title: "Tema", artist: "Canal" });
            const folder = TestDriver.musicFolder("named", []);
            TestDriver.answerPickers(folder, []);
            clickAndWaitForScan("Vincular Carpeta de Música");
            tryVerify(() => byObjectName("watchedFolderBlock").visible);
            const page = byObjectName("storagePage");
            const controls = findAll(page, item => item.visible && (item.clicked !== undefined || item.selectByMouse !== undefined));
            verify(controls.length >= 6);
            for (const control of controls)
                verify(control.Accessible.name.length > 0, "unnamed control " + control);
        }

        function test_cards_side_by_side_only_in_the_wide_layout_away_from_the_video_stage() {
            const besideEachOther = () => {
                const vault = byObjectName("vaultCard");
                const device = byObjectName("deviceCard");
                return vault.y === device.y && device.x > vault.x && Math.abs(vault.width - device.width) <= 1;
            };
            const stacked = () => {
                const vault = byObjectName("vaultCard");
                const device = byObjectName("deviceCard");
                return vault.x === device.x && device.y > vault.y;
            };
            tryVerify(besideEachOther, 2000, "wide: vault card left, device card right, equal widths");

            window.width = 859;
            tryVerify(stacked, 2000, "narrow: stacked, vault first");

            window.width = 1280;
            tryVerify(besideEachOther);
            // A video played in the wide layout puts the stage beside the page.
            const clip = TestDriver.makeTrack({ id: "device_clip", title: "clip", source: VelmoraEnums.TrackSource.Device,
                                                localFilePath: TestDriver.mediaFile("clip.mp4") });
            controller.playback.playTrack(clip, [clip]);
            tryVerify(() => byObjectName("splitPage") !== null);
            tryVerify(stacked, 2000, "beside the video stage: stacked");
        }

        function test_export_needs_a_vault_track_and_ignores_a_running_scan() {
            const exportButton = () => named("Exportar / Respaldar Vault");
            verify(!exportButton().enabled, "no vault tracks");
            storeTracks(0, 2);
            verify(!exportButton().enabled, "device tracks do not count");
            storeTracks(1, 0);
            verify(exportButton().enabled);
            TestDriver.setScanState(true, 0);
            verify(exportButton().enabled, "a running scan does not stop an export");
        }

        function test_a_running_scan_holds_back_imports_and_shows_its_count() {
            const held = ["Importar copia al Vault", "Vincular Carpeta de Música", "Seleccionar Archivos Sueltos",
                          "Re-escanear carpetas del dispositivo"];
            for (const name of held)
                verify(named(name).enabled, name);
            verify(!byObjectName("scanProgress").visible);

            TestDriver.setScanState(true, 0);
            for (const name of held)
                verify(!named(name).enabled, name + " while scanning");
            verify(byObjectName("scanProgress").visible);
            verify(named("Escaneando: 0 archivos indexados hasta ahora...") !== null);
            TestDriver.setScanState(true, 4250);
            verify(named("Escaneando: 4250 archivos indexados hasta ahora...") !== null);

            TestDriver.setScanState(false, 4250);
            for (const name of held)
                verify(named(name).enabled, name + " after the scan");
            verify(!byObjectName("scanProgress").visible);
        }

        function test_linking_a_folder_tells_how_many_tracks_it_found_even_none() {
            const folder = TestDriver.musicFolder("link", ["Los Andes - Noche.mp3", "mi_tema.FLAC", "notas.txt"]);
            TestDriver.answerPickers(folder, []);
            clickAndWaitForScan("Vincular Carpeta de Música");
            tryCompare(shell.snackBars, "text", "Carpeta escaneada: 2 pistas encontradas.");
            compare(metricValue("deviceTrackMetric"), "2");
            compare(metricValue("watchedFolderMetric"), "1");
            verify(textShown("Carpetas del dispositivo conectadas:"));
            verify(textShown(folder));

            // A cancelled folder picker still reports, with 0.
            TestDriver.answerPickers("", []);
            clickAndWaitForScan("Vincular Carpeta de Música");
            tryCompare(shell.snackBars, "text", "Carpeta escaneada: 0 pistas encontradas.");
        }

        function test_picked_files_report_only_when_something_was_added() {
            const folder = TestDriver.musicFolder("loose", ["uno.mp3", "dos.ogg"]);
            const files = [folder + "/uno.mp3", folder + "/dos.ogg"];
            const cases = [
                { button: "Seleccionar Archivos Sueltos", files: [], snack: "" },
                { button: "Importar copia al Vault", files: [], snack: "" },
                { button: "Seleccionar Archivos Sueltos", files: files,
                  snack: "Se vincularon 2 archivos de audio desde el dispositivo." },
                { button: "Importar copia al Vault", files: files.slice(0, 1),
                  snack: "Se copiaron 1 canciones al almacenamiento propio Velmora Vault." }
            ];
            for (const step of cases) {
                TestDriver.answerPickers("", step.files);
                clickAndWaitForScan(step.button);
                if (step.snack.length > 0)
                    tryCompare(shell.snackBars, "text", step.snack);
                else {
                    wait(100);
                    verify(!shell.snackBars.showing, step.button + " cancelled shows nothing");
                }
            }
            compare(metricValue("deviceTrackMetric"), "2");
            compare(metricValue("vaultTrackMetric"), "1");
        }

        function test_export_reports_the_files_copied() {
            const source = TestDriver.musicFolder("to_copy", ["copia.mp3"]);
            TestDriver.answerPickers("", [source + "/copia.mp3"]);
            clickAndWaitForScan("Importar copia al Vault");
            tryVerify(() => named("Exportar / Respaldar Vault").enabled);

            TestDriver.answerPickers("", []);
            shell.snackBars.hideAll();
            mouseClick(named("Exportar / Respaldar Vault"));
            wait(200);
            verify(!shell.snackBars.showing, "a cancelled picker shows nothing");

            TestDriver.answerPickers(TestDriver.musicFolder("backup", []), []);
            mouseClick(named("Exportar / Respaldar Vault"));
            tryCompare(shell.snackBars, "text", "Respaldo completado: 1 pistas exportadas desde Velmora Vault.");
        }

        function test_a_failed_scan_says_why_and_frees_the_buttons() {
            const folder = TestDriver.musicFolder("broken", ["tema.mp3"]);
            TestDriver.answerPickers(folder, []);
            TestDriver.setTrackStoreBroken(true);
            clickAndWaitForScan("Vincular Carpeta de Música");
            tryVerify(() => shell.snackBars.showing);
            verify(shell.snackBars.text.startsWith("No se pudo escanear la carpeta: el archivo de la biblioteca no acepta cambios ("),
                   shell.snackBars.text);
            verify(shell.snackBars.text.indexOf("velmora_library.db") > 0, shell.snackBars.text);
            verify(named("Vincular Carpeta de Música").enabled);
        }

        function test_the_snack_bar_comes_after_leaving_the_page() {
            TestDriver.answerPickers(TestDriver.musicFolder("away", ["a.mp3"]), []);
            shell.snackBars.hideAll();
            mouseClick(named("Vincular Carpeta de Música"));
            shell.selectedTab = 1;
            verify(byObjectName("storagePage") === null);
            tryCompare(shell.snackBars, "text", "Carpeta escaneada: 1 pistas encontradas.");
        }

        // New folder lines are placed by the layouts above them on their next
        // polish; a click before it could land on another line.
        function removeFolder(folder) {
            const laidOut = item => {
                for (let above = item; above; above = above.parent) {
                    if (isPolishScheduled(above))
                        return false;
                }
                return true;
            };
            tryVerify(() => named("Quitar carpeta " + folder) !== null && laidOut(named("Quitar carpeta " + folder)));
            mouseClick(named("Quitar carpeta " + folder));
        }

        function test_removing_the_last_folder_hides_the_block_and_keeps_its_tracks() {
            const first = TestDriver.musicFolder("first", ["a.mp3"]);
            const second = TestDriver.musicFolder("second", []);
            for (const folder of [first, second]) {
                TestDriver.answerPickers(folder, []);
                clickAndWaitForScan("Vincular Carpeta de Música");
            }
            tryVerify(() => controller.storage.watchedFolders.length === 2);
            // Not held back by a running scan.
            TestDriver.setScanState(true, 0);
            removeFolder(second);
            tryCompare(byObjectName("watchedFolderMetric"), "value", "1");
            verify(byObjectName("watchedFolderBlock").visible);
            removeFolder(first);
            tryVerify(() => !byObjectName("watchedFolderBlock").visible);
            compare(controller.storage.watchedFolders.length, 0);
            verify(!textShown("Carpetas del dispositivo conectadas:"));
            compare(metricValue("deviceTrackMetric"), "1", "the folder's tracks stay");
        }

        function test_download_lines_newest_first_with_their_status() {
            verify(byObjectName("noDownloads").visible);
            verify(textShown("No hay descargas activas en este momento. Las canciones que descargues de YouTube aparecerán aquí con su barra de progreso y bitrate."));
            const tasks = [
                { videoId: "start", title: "Empieza", artist: "Uno", progress: 0.01, status: VelmoraEnums.DownloadStatus.Downloading,
                  status_text: "Descargando 1%..." },
                { videoId: "half", title: "Mitad", artist: "Dos", progress: 0.125, status: VelmoraEnums.DownloadStatus.Downloading,
                  status_text: "Descargando 13%..." },
                { videoId: "done", title: "Hecha", artist: "Tres", progress: 0.4, status: VelmoraEnums.DownloadStatus.Completed,
                  status_text: "Completado y guardado en Velmora Vault (100%)" },
                { videoId: "told", title: "Rota", artist: "Cuatro", progress: 0.3, status: VelmoraEnums.DownloadStatus.Failed,
                  errorMessage: "Error en la descarga del stream de audio.", status_text: "Error en la descarga del stream de audio." },
                { videoId: "mute", title: "Muda", artist: "Cinco", progress: 0.2, status: VelmoraEnums.DownloadStatus.Failed,
                  status_text: "Error" }
            ];
            for (const task of tasks)
                TestDriver.putDownloadTask(Object.assign({ formatLabel: "OPUS", bitrateKbps: 141 }, task));
            verify(!byObjectName("noDownloads").visible);

            const page = byObjectName("storagePage");
            const lines = findAll(page, item => item.visible && item.task !== undefined && item.statusText !== undefined);
            compare(lines.length, tasks.length);
            const top = line => line.mapToItem(page, 0, 0).y;
            // Laid out on the next polish.
            tryVerify(() => top(lines.find(line => line.task.videoId === "mute")) < top(lines.find(line => line.task.videoId === "start")));
            lines.sort((a, b) => top(a) - top(b));
            for (let i = 0; i < tasks.length; ++i) {
                const task = tasks[tasks.length - 1 - i];
                const line = lines[i];
                compare(line.task.videoId, task.videoId, "newest first");
                compare(line.statusText, task.status_text, task.videoId);
                verify(textShown(task.title + " — " + task.artist, line));
                verify(textShown("OPUS • 141kbps", line));
                compare(byObjectName("downloadBar", line).children[0].color,
                        task.status === VelmoraEnums.DownloadStatus.Failed ? VelmoraTheme.colors.red : VelmoraTheme.colors.vault);
            }
        }
    }
}
