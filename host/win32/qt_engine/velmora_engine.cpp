// velmora_engine.dll: Qt Quick as the engine that velmora.exe embeds. The app
// library builds its root view; this library places it in a child window that
// the host adopts, and answers the host through the C table of
// engine_library_api.h. The host's own message loop drives Qt: Qt's event
// dispatcher on Windows lives on window messages, so nothing here calls exec().
#include <QQuickWindow>
#include <QWindow>

#include <windows.h>
#include <shellscalingapi.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine_library_api.h"
#include "host_platform.h"
#include "entry/velmora_entry.h"

struct VelmoraEngineView {
    VelmoraDestroyEmbeddedViewFunction destroyRoot = nullptr;
    QQuickWindow* root = nullptr;
    HWND container = nullptr;
    QWindow* containerWindow = nullptr; // Qt's handle on the container, parent of root
};

namespace {

constexpr const wchar_t* kContainerClass = L"VELMORA_ENGINE_VIEW";

HWND rootWindow(const VelmoraEngineView& view) { return reinterpret_cast<HWND>(view.root->winId()); }

// The host sizes the container to its client area; the root view follows in
// device pixels, which Qt turns into its own coordinates for the screen's DPI.
LRESULT CALLBACK containerProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* view = reinterpret_cast<VelmoraEngineView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (view && view->root) {
        switch (message) {
            case WM_SIZE:
                MoveWindow(rootWindow(*view), 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
                return 0;
            case WM_SETFOCUS:
                SetFocus(rootWindow(*view));
                return 0;
            default:
                break;
        }
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

HWND makeContainer(int width, int height) {
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = containerProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kContainerClass;
        return RegisterClassW(&windowClass) != 0;
    }();
    if (!registered) return nullptr;
    // A child without a parent yet: the host adopts it into its window.
    return CreateWindowExW(0, kContainerClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height,
                           HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
}

UINT dpiForMonitor(HMONITOR monitor) {
    UINT dpiX = USER_DEFAULT_SCREEN_DPI;
    UINT dpiY = USER_DEFAULT_SCREEN_DPI;
    GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY);
    return dpiX;
}

// The program ends itself (after starting an update's installer) the way
// closing the window ends it: the host's message loop stops, and the window
// and this engine are torn down on the way out.
void quitHostLoop(int exitCode) { PostQuitMessage(exitCode); }

// The host reopened the standard streams onto its console; Qt writes its
// diagnostics through the C streams, so there is nothing to bring into step.
void resyncOutputStreams() {}

VelmoraEngineView* createView(int width, int height, const VelmoraEngineProject* project) {
    // The host passes paths relative to its executable's folder.
    const std::filesystem::path appLibrary = velmora::host::executableDirectory() / project->appLibrary;
    std::string error;
    const auto create = reinterpret_cast<VelmoraCreateEmbeddedViewFunction>(
        velmora::host::loadLibrarySymbol(appLibrary, VELMORA_EMBEDDED_VIEW_CREATE_SYMBOL, error));
    const auto destroy = reinterpret_cast<VelmoraDestroyEmbeddedViewFunction>(
        velmora::host::loadLibrarySymbol(appLibrary, VELMORA_EMBEDDED_VIEW_DESTROY_SYMBOL, error));
    if (!create || !destroy) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return nullptr;
    }
    auto* root = static_cast<QQuickWindow*>(create(project->argc, project->argv, quitHostLoop));
    if (!root) return nullptr;

    auto* view = new VelmoraEngineView{.destroyRoot = destroy, .root = root};
    view->container = makeContainer(width, height);
    if (!view->container) {
        destroy(root);
        delete view;
        return nullptr;
    }
    SetWindowLongPtrW(view->container, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
    view->containerWindow = QWindow::fromWinId(reinterpret_cast<WId>(view->container));
    root->setParent(view->containerWindow);
    root->show();
    MoveWindow(rootWindow(*view), 0, 0, width, height, FALSE);
    return view;
}

void destroyView(VelmoraEngineView* view) {
    SetWindowLongPtrW(view->container, GWLP_USERDATA, 0);
    // The root belongs to the app library, not to Qt's handle on the container.
    // Hidden first, so that it never shows as a window of its own on the way.
    view->root->hide();
    view->root->setParent(nullptr);
    delete view->containerWindow;
    view->destroyRoot(view->root);
    DestroyWindow(view->container);
    delete view;
}

HWND viewWindow(VelmoraEngineView* view) { return view->container; }

// Keyboard focus goes to the view whenever the host's window becomes active;
// left to the default, it would stay on the frame.
int handleTopLevelMessage(VelmoraEngineView* view, HWND, UINT message, WPARAM wparam, LPARAM, LRESULT* result) {
    if (message == WM_ACTIVATE && LOWORD(wparam) != WA_INACTIVE) {
        SetFocus(rootWindow(*view));
        *result = 0;
        return 1;
    }
    return 0;
}

// frameSwapped may come from the render thread; the root as context brings
// the call back to the UI thread, where the host expects it.
void onNextFrame(VelmoraEngineView* view, VelmoraFrameCallback callback, void* context) {
    QObject::connect(
        view->root, &QQuickWindow::frameSwapped, view->root, [callback, context] { callback(context); },
        Qt::SingleShotConnection);
}

void forceRedraw(VelmoraEngineView* view) { view->root->update(); }

// System fonts changes are announced to top-level windows only; Qt's window
// is a child, so it is told the same way and redraws with the new list.
void reloadSystemFonts(VelmoraEngineView* view) {
    SendMessageW(rootWindow(*view), WM_FONTCHANGE, 0, 0);
    view->root->update();
}

// The app's native types (player, video view, …) are registered by its QML
// module when the root view is built; a name the host lists needs no step.
void registerPlugin(VelmoraEngineView*, const char*) {}

constexpr VelmoraEngineApi kApi{
    .dpiForMonitor = dpiForMonitor,
    .resyncOutputStreams = resyncOutputStreams,
    .createView = createView,
    .destroyView = destroyView,
    .viewWindow = viewWindow,
    .handleTopLevelMessage = handleTopLevelMessage,
    .onNextFrame = onNextFrame,
    .forceRedraw = forceRedraw,
    .reloadSystemFonts = reloadSystemFonts,
    .registerPlugin = registerPlugin,
};

} // namespace

extern "C" __declspec(dllexport) const VelmoraEngineApi* velmora_engine_api() { return &kApi; }
