import QtQuick
import QtTest
import Velmora
import VelmoraTest

// The YouTube explore page in the home shell, on a controller with a scripted
// engine. Searches really run: yt-dlp is a program that does not exist and
// the web host a closed port, so each one fails quickly.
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

    SignalSpy {
        id: searchesStarted
        signalName: "lastQueryChanged"
    }

    SignalSpy {
        id: searchingChanges
        signalName: "isSearchingChanged"
    }

    TestCase {
        name: "ExplorePage"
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
            compare(shell.selectedTab, 0);
            searchesStarted.target = controller.youtube;
            searchingChanges.target = controller.youtube;
            searchesStarted.clear();
            searchingChanges.clear();
        }

        function cleanup() {
            if (controller)
                tryVerify(() => !controller.youtube.isSearching, 20000);
            TestDriver.setSearchState({});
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

        function named(accessibleName) {
            return find(shell, item => item.visible && item.Accessible.name === accessibleName
                        && item.lineCount === undefined);
        }

        function byObjectName(name) {
            return find(shell, item => item.objectName === name);
        }

        function textShown(text) {
            return find(shell, item => item.visible && item.text === text) !== null;
        }

        function field() {
            return byObjectName("youtubeSearchField");
        }

        function typeIntoField(text) {
            mouseClick(field());
            field().selectAll();
            keyClick(Qt.Key_Delete);
            for (const character of text)
                keyClick(character);
        }

        function results(count) {
            const tracks = [];
            for (let i = 0; i < count; ++i)
                tracks.push(TestDriver.makeTrack({ id: "yt_v" + i, title: "Resultado " + i, artist: "Canal",
                                                   source: VelmoraEnums.TrackSource.YouTubeStream, youtubeVideoId: "v" + i }));
            return tracks;
        }

        function visibleState() {
            const shown = [];
            for (const name of ["searchingState", "errorState", "startState", "youtubeResults"]) {
                const state = byObjectName(name);
                if (state !== null && state.visible)
                    shown.push(name);
            }
            return shown;
        }

        function test_header_texts_and_title_by_layout() {
            verify(textShown("Escucha cualquier canción al instante en streaming o descárgala en formato original de alta calidad (M4A / Opus) directamente al almacenamiento propio de Velmora Vault."));
            verify(named("Buscar canciones, artistas o álbumes en YouTube...") !== null);
            verify(named("Buscar") !== null);
            const title = () => byObjectName("exploreTitle");
            compare(title().text, "Buscador YouTube • Streaming & Descarga HQ");
            compare(title().maximumLineCount, 1);
            window.width = 859;
            tryCompare(title(), "text", "Buscador YouTube HQ");
            window.width = 1280;
            tryCompare(title(), "text", "Buscador YouTube • Streaming & Descarga HQ");
            // Beside the video stage the page is built as in the narrow layout.
            const clip = TestDriver.makeTrack({ id: "device_clip", title: "clip", source: VelmoraEnums.TrackSource.Device,
                                                localFilePath: TestDriver.mediaFile("clip.mp4") });
            controller.playback.playTrack(clip, [clip]);
            shell.selectedTab = 0;
            tryVerify(() => byObjectName("splitPage") !== null);
            tryCompare(title(), "text", "Buscador YouTube HQ");

            const chips = ["NCS Electronic HQ Audio", "Lofi Hip Hop Beats Study", "Synthwave Retrowave Mix",
                           "Rock Classics Remastered", "Acoustic Sessions Live"];
            const row = byObjectName("suggestionRow");
            const shownChips = [];
            const rowItems = row.contentItem.children[0].children;
            for (let i = 0; i < rowItems.length; ++i) {
                if (rowItems[i].text !== undefined)
                    shownChips.push(rowItems[i].text);
            }
            compare(shownChips, chips);
            verify(row.interactive, "the chips can be dragged sideways");
        }

        function test_result_states_in_their_order() {
            const cases = [
                { tag: "searching hides an error and results", state: { isSearching: true, error: "falló", results: results(2) },
                  shown: "searchingState" },
                { tag: "an error hides earlier results", state: { error: "No se encontraron resultados para \"x\".", results: results(2) },
                  shown: "errorState" },
                { tag: "no results yet", state: {}, shown: "startState" },
                { tag: "results", state: { results: results(3) }, shown: "youtubeResults" }
            ];
            for (const step of cases) {
                TestDriver.setSearchState(step.state);
                compare(visibleState(), [step.shown], step.tag);
            }
            tryCompare(byObjectName("youtubeResults"), "count", 3);
            tryVerify(() => named("Resultado 0") !== null, 2000, "rows are track tiles");

            TestDriver.setSearchState({ error: "No se encontraron resultados para \"x\"." });
            verify(textShown("No se encontraron resultados para \"x\"."));
            verify(textShown("Comprueba tu conexión o intenta buscar otra canción."));
            verify(named("Reintentar búsqueda") !== null);
            TestDriver.setSearchState({ isSearching: true });
            verify(textShown("Buscando streams de audio de alta calidad en YouTube..."));
            TestDriver.setSearchState({});
            verify(textShown("Busca cualquier canción arriba o toca una sugerencia para empezar."));
        }

        function test_playing_a_result_queues_the_results() {
            TestDriver.setSearchState({ results: results(3) });
            tryVerify(() => named("Resultado 1") !== null);
            mouseClick(named("Resultado 1"), 40, 20);
            tryCompare(controller.queueState, "count", 3);
            compare(controller.playback.currentIndex, 1);
        }

        function test_an_empty_field_searches_nothing() {
            mouseClick(named("Buscar"));
            typeIntoField("   ");
            keyClick(Qt.Key_Return);
            wait(100);
            compare(searchingChanges.count, 0);
            compare(controller.youtube.lastQuery, "");
        }

        function test_while_searching_only_the_button_waits() {
            TestDriver.setSearchState({ isSearching: true, lastQuery: "antes" });
            const button = named("Buscar");
            verify(!button.enabled);
            typeIntoField("cumbia");
            mouseClick(button);
            compare(controller.youtube.lastQuery, "antes", "the disabled button starts nothing");

            keyClick(Qt.Key_Return);
            tryCompare(controller.youtube, "lastQuery", "cumbia");
            TestDriver.setSearchState({ isSearching: true, lastQuery: "cumbia" });
            mouseClick(named("Synthwave Retrowave Mix"));
            tryCompare(controller.youtube, "lastQuery", "Synthwave Retrowave Mix");
        }

        function test_a_chip_fills_the_field_so_buscar_repeats_it() {
            mouseClick(named("Rock Classics Remastered"));
            compare(field().text, "Rock Classics Remastered");
            compare(shell.youtubeSearchText, "Rock Classics Remastered", "the shell keeps the text");
            tryCompare(controller.youtube, "lastQuery", "Rock Classics Remastered");
            tryVerify(() => !controller.youtube.isSearching, 20000);
            TestDriver.setSearchState({ lastQuery: "otra" });
            mouseClick(named("Buscar"));
            tryCompare(controller.youtube, "lastQuery", "Rock Classics Remastered");
        }

        function test_retry_uses_the_field_or_else_the_last_query() {
            TestDriver.setSearchState({ error: "No se encontraron resultados para \"lofi\".", lastQuery: "lofi" });
            mouseClick(named("Reintentar búsqueda"));
            tryVerify(() => searchingChanges.count > 0, 2000, "an empty field repeats the last query");
            compare(controller.youtube.lastQuery, "lofi");
            tryVerify(() => !controller.youtube.isSearching, 20000);

            typeIntoField("  salsa  ");
            TestDriver.setSearchState({ error: "x", lastQuery: "lofi" });
            mouseClick(named("Reintentar búsqueda"));
            tryCompare(controller.youtube, "lastQuery", "salsa");
            tryVerify(() => !controller.youtube.isSearching, 20000);

            typeIntoField("");
            TestDriver.setSearchState({ error: "x", lastQuery: "" });
            searchingChanges.clear();
            mouseClick(named("Reintentar búsqueda"));
            wait(100);
            compare(searchingChanges.count, 0, "no field text and no last query: nothing");
        }

        function test_a_missing_yt_dlp_is_named_once_under_the_failure() {
            typeIntoField("bachata");
            keyClick(Qt.Key_Return);
            tryVerify(() => controller.youtube.lastQuery === "bachata" && !controller.youtube.isSearching, 20000);
            compare(visibleState(), ["errorState"]);
            verify(textShown("Error al consultar YouTube. Revisa tu conexión a internet."));
            const notice = byObjectName("searchNoticeText");
            verify(notice.visible);
            verify(notice.text.startsWith("No se encontró el programa yt-dlp o no se puede ejecutar ("), notice.text);
            verify(notice.text.indexOf("VELMORA_YTDLP") > 0);
            verify(notice.text.endsWith("La búsqueda pasó al buscador web de YouTube."));
            compare(notice.text.split("yt-dlp o no se puede").length, 2, "said once although both client attempts failed");

            // A failure that is not the program's has no such line.
            TestDriver.setSearchState({ error: "Error al consultar YouTube. Revisa tu conexión a internet." });
            verify(!notice.visible);
        }

        function test_every_control_has_an_accessible_name() {
            TestDriver.setSearchState({ results: results(2), error: "x" });
            const page = byObjectName("youtubePage");
            const controls = findAll(page, item => item.visible && (item.clicked !== undefined || item.accepted !== undefined));
            verify(controls.length >= 8);
            for (const control of controls)
                verify(control.Accessible.name.length > 0, "unnamed control " + control);
        }
    }
}
