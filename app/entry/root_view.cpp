#include "entry/root_view.h"

#include <QQuickStyle>
#include <QTextStream>

#include "playback/media_player_factory.h"
#include "video/video_output.h"
#include "platform/local_time_zone.h"
#include "records/theme_colors.h"

namespace velmora {
namespace {

const QUrl kRootView(QStringLiteral("qrc:/qt/qml/Velmora/VelmoraApp.qml"));

// QGuiApplication keeps pointers to these for the whole run. The library
// itself takes no options, so Qt sees only a program name.
int qtArgc = 1;
char qtProgramName[] = "velmora";
char* qtArgv[] = {qtProgramName, nullptr};

} // namespace

// The video views draw with OpenGL, which has to be chosen before any window,
// and the time zone is read once for the whole run.
RootView::ProcessSetUp::ProcessSetUp() {
    VideoOutput::prepareGraphics();
    platform::pinLocalTimeZone();
}

RootView::RootView() : m_application(qtArgc, qtArgv), m_view(&m_engine, nullptr) {}

std::unique_ptr<RootView> RootView::create() {
    std::unique_ptr<RootView> run(new RootView());
    initialiseMediaEngine();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    run->m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

    QQuickView& view = run->m_view;
    // The first frame is painted on the page colour, so the window never flashes white.
    view.setColor(theme::kScaffoldBackground);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(kRootView);
    if (view.status() != QQuickView::Ready) {
        QTextStream err(stderr);
        for (const QQmlError& error : view.errors()) err << error.toString() << '\n';
        return nullptr;
    }
    return run;
}

} // namespace velmora
