#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>
#include <QTextStream>

#include "engine/media_player_factory.h"
#include "engine/video_output.h"
#include "platform/local_time_zone.h"
#include "theme/theme_colors.h"
#include "velmora_entry.h"

namespace {

const QUrl kRootView(QStringLiteral("qrc:/qt/qml/Velmora/VelmoraApp.qml"));

// QGuiApplication keeps pointers to these for the whole run. The library
// itself takes no options, so Qt sees only a program name.
int qtArgc = 1;
char qtProgramName[] = "velmora";
char* qtArgv[] = {qtProgramName, nullptr};

void reportViewErrors(const QQuickView& view) {
    QTextStream err(stderr);
    for (const QQmlError& error : view.errors()) err << error.toString() << '\n';
}

} // namespace

extern "C" VELMORA_ENTRY_EXPORT int velmora_app_main(const VelmoraHostWindow* window, int, const char* const*) {
    // The video views draw with OpenGL, which has to be chosen before any window exists.
    velmora::VideoOutput::prepareGraphics();
    velmora::platform::pinLocalTimeZone();
    QGuiApplication application(qtArgc, qtArgv);
    velmora::initialiseMediaEngine();
    QQuickStyle::setStyle(QStringLiteral("Material"));

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickView view(&engine, nullptr);
    view.setTitle(QString::fromUtf8(window->title));
    view.setGeometry(window->x, window->y, window->width, window->height);
    // The first frame is painted on the page colour, so the window never flashes white.
    view.setColor(velmora::theme::kScaffoldBackground);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(kRootView);
    if (view.status() != QQuickView::Ready) {
        reportViewErrors(view);
        return VELMORA_ENTRY_NO_VIEW;
    }
    QObject::connect(&engine, &QQmlEngine::quit, &application, &QGuiApplication::quit);
    view.show();
    return application.exec();
}
