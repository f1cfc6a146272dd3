#include "entry/root_view.h"

#include <QQmlFileSelector>
#include <QQuickStyle>
#include <QTextStream>

#include "core/after_first_frame.h"
#include "playback/media_player_factory.h"
#include "video/video_output.h"
#include "platform/icon_font.h"
#include "platform/local_time_zone.h"
#include "platform/memory_allocator.h"
#include "platform/toolkit_translations.h"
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

// The allocator is tuned before the first thread starts, the video views
// draw with OpenGL, which has to be chosen before any window, the time zone is
// read once for the whole run, and the icon font's copy is chosen before any
// text is laid out.
RootView::ProcessSetUp::ProcessSetUp() {
    platform::tuneMemoryAllocator();
    VideoOutput::prepareGraphics();
    platform::pinLocalTimeZone();
    platform::preferPlainIconFont();
}

RootView::RootView() : m_application(qtArgc, qtArgv), m_view(&m_engine, nullptr) {}

std::unique_ptr<RootView> RootView::create() {
    std::unique_ptr<RootView> run = start();
    if (!run->buildView()) return nullptr;
    return run;
}

std::unique_ptr<RootView> RootView::start() { return std::unique_ptr<RootView>(new RootView()); }

bool RootView::buildView() {
    initialiseMediaEngine();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

    // The first frame is painted on the page colour, so the window never flashes white.
    m_view.setColor(theme::kScaffoldBackground);
    after_first_frame::awaitFrameOf(&m_view);
    // Only Qt's own dialogs need these, and none opens before the window is
    // drawn: Qt's texts in Spanish, and Qt Quick's dialogs in the Material
    // style. They keep one version per style in folders named after it
    // (+Material/), which an engine reads only through a file selector;
    // without one they are drawn in the light basic style. The selector
    // looks every later address over, so it comes after the first frame.
    after_first_frame::run(&m_view, [this] {
        platform::installToolkitTranslations(m_application);
        new QQmlFileSelector(&m_engine, &m_engine);
    });
    m_view.setResizeMode(QQuickView::SizeRootObjectToView);
    m_view.setSource(kRootView);
    if (m_view.status() == QQuickView::Ready) return true;
    QTextStream err(stderr);
    for (const QQmlError& error : m_view.errors()) err << error.toString() << '\n';
    return false;
}

} // namespace velmora
