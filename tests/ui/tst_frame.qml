import QtQuick
import QtQuick.Controls.Material
import QtTest
import Velmora
import VelmoraTest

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
        name: "Frame"
        when: windowShown

        function createApp() {
            const app = createTemporaryObject(appComponent, window);
            verify(app !== null);
            return app;
        }

        function test_frame_settings() {
            const app = createApp();
            compare(app.title, "Velmora");
            compare(app.themeAnimationDuration, 200);
            compare(app.supportedLocale, "en_US");
            compare(app.debugBanner, false);
            compare(app.Material.theme, Material.Dark);
            verify(app.home !== null);
        }

        function test_scope_holds_the_root_views_controller() {
            const app = createApp();
            verify(AppScope.controller !== null);
            compare(AppScope.controller, app.controller);
            compare(AppScope.controller.playback.currentIndex, -1);
            compare(AppScope.controller.playback.volume, 0.85);
            compare(AppScope.controller.video.mode, VelmoraEnums.VideoDisplayMode.Preview);
            compare(AppScope.controller.sound.eqPresetName, "Auto-Ajuste Inteligente");
        }

        function test_dark_theme_values_data() {
            const t = VelmoraTheme.darkTheme;
            return [
                { tag: "scaffold", actual: t.scaffoldBackground, expected: "#080a10" },
                { tag: "primary", actual: t.colorScheme.primary, expected: "#7c4dff" },
                { tag: "primaryContent", actual: t.colorScheme.primaryContent, expected: "#ffffff" },
                { tag: "secondary", actual: t.colorScheme.secondary, expected: "#00e5ff" },
                { tag: "secondaryContent", actual: t.colorScheme.secondaryContent, expected: "#000000" },
                { tag: "error", actual: t.colorScheme.error, expected: "#cf6679" },
                { tag: "errorContent", actual: t.colorScheme.errorContent, expected: "#000000" },
                { tag: "surface", actual: t.colorScheme.surface, expected: "#101420" },
                { tag: "surfaceContent", actual: t.colorScheme.surfaceContent, expected: "#f8fafc" },
                { tag: "background", actual: t.colorScheme.background, expected: "#121212" },
                { tag: "backgroundContent", actual: t.colorScheme.backgroundContent, expected: "#ffffff" },
                { tag: "card", actual: t.card.color, expected: "#171c2c" },
                { tag: "cardBorder", actual: t.card.borderColor, expected: "#12ffffff" },
                { tag: "sliderActive", actual: t.slider.activeTrack, expected: "#00e5ff" },
                { tag: "sliderInactive", actual: t.slider.inactiveTrack, expected: "#24ffffff" },
                { tag: "sliderThumb", actual: t.slider.thumb, expected: "#ffffff" },
                { tag: "sliderOverlay", actual: t.slider.overlay, expected: "#3300e5ff" },
                { tag: "snackBar", actual: t.snackBar.background, expected: "#171c2c" },
                { tag: "snackBarText", actual: t.snackBar.text, expected: "#f8fafc" }
            ];
        }

        function test_dark_theme_values(data) {
            compare(data.actual.toString(), data.expected);
        }

        function test_dark_theme_shapes() {
            const t = VelmoraTheme.darkTheme;
            compare(t.colorScheme.brightness, "dark");
            compare(t.appBar.elevation, 0);
            compare(t.appBar.centerTitle, false);
            compare(t.appBar.background.a, 0);
            compare(t.card.elevation, 0);
            compare(t.card.radius, 16);
            compare(t.card.borderWidth, 1);
            compare(t.slider.trackHeight, 4);
            compare(t.snackBar.radius, 12);
            compare(t.snackBar.floating, true);
        }

        function test_scroll_behaviour_accepts_touch_mouse_trackpad_and_stylus() {
            compare(AppScrollBehavior.dragDevices, [PointerDevice.TouchScreen, PointerDevice.Mouse,
                                                    PointerDevice.TouchPad, PointerDevice.Stylus]);
        }

        function test_list_scrolls_by_mouse_drag_both_ways() {
            const app = createApp();
            // The start-up update check, which begins only once start-up is over, has come
            // and gone with its banner, so nothing moves under the pointer.
            tryVerify(() => TestDriver.startUpSettled());
            window.height = 300;
            const list = findByObjectName(app.home, "sidebarEntries");
            verify(list !== null);
            waitForRendering(list);
            verify(list.contentHeight > list.height, "the entries overflow a short window");
            compare(list.contentY, list.originY);
            dragVertically(list, list.height - 20, -120);
            tryVerify(() => !list.moving && !list.flicking);
            const scrolled = list.contentY;
            verify(scrolled > list.originY, "dragging up scrolls down");
            dragVertically(list, 20, 120);
            tryVerify(() => !list.moving && !list.flicking);
            verify(list.contentY < scrolled, "dragging down scrolls back up");
            window.height = 720;
        }

        // A press, a hand's worth of small moves and a release.
        function dragVertically(item, fromY, distance) {
            const x = item.width / 2;
            mousePress(item, x, fromY);
            for (let step = 1; step <= 12; ++step)
                mouseMove(item, x, fromY + distance * step / 12, 10);
            mouseRelease(item, x, fromY + distance);
        }

        function findByObjectName(item, name) {
            if (item.objectName === name)
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = findByObjectName(item.children[i], name);
                if (found)
                    return found;
            }
            return null;
        }
    }
}
