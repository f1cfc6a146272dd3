#include "entry/root_view.h"
#include "entry/velmora_entry.h"

extern "C" VELMORA_ENTRY_EXPORT int velmora_app_main(const VelmoraHostWindow* window, int, const char* const*) {
    const std::unique_ptr<velmora::RootView> run = velmora::RootView::create();
    if (!run) return VELMORA_ENTRY_NO_VIEW;
    QQuickView& view = run->view();
    view.setTitle(QString::fromUtf8(window->title));
    view.setGeometry(window->x, window->y, window->width, window->height);
    QObject::connect(&run->engine(), &QQmlEngine::quit, &run->application(), &QGuiApplication::quit);
    view.show();
    return run->application().exec();
}
