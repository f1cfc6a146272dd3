#include <QDir>
#include <QStringList>
#include <QTimer>

#include <chrono>

#include "controller/app_scope.h"
#include "core/after_first_frame.h"
#include "core/detached_task.h"
#include "desktop/command_line.h"
#include "desktop/mpris_service.h"
#include "desktop/opened_media.h"
#include "desktop/running_instance.h"
#include "desktop/video_service_program_check.h"
#include "entry/root_view.h"
#include "entry/velmora_entry.h"
#include "library/database/database_service.h"

namespace {

constexpr std::chrono::seconds kVideoServiceCheckDelay{3};

} // namespace

extern "C" VELMORA_ENTRY_EXPORT int velmora_app_main(const VelmoraHostWindow* window, int argc,
                                                     const char* const* argv) {
    using namespace velmora;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromUtf8(argv[i]);
    // Help, the version and a misspelt option are answered before the toolkit
    // starts, so they work without a display.
    const desktop::CommandLine command = desktop::parseCommandLine(arguments);
    if (command.request != desktop::CommandLine::Request::play) return desktop::answerWithoutWindow(command);

    const std::unique_ptr<RootView> run = RootView::start();
    const desktop::CommandLineMedia media = desktop::commandLineMedia(command.media, QDir::currentPath());
    // A program that already runs plays the files instead; this start ends without a window.
    if (desktop::handOverToRunningInstance(media.addresses)) return 0;

    if (!run->buildView()) return VELMORA_ENTRY_NO_VIEW;
    QQuickView& view = run->view();
    view.setTitle(QString::fromUtf8(window->title));
    view.setGeometry(window->x, window->y, window->width, window->height);
    QObject::connect(&run->engine(), &QQmlEngine::quit, &run->application(), &QGuiApplication::quit);

    AppController& controller = *AppScope::instance()->controller();
    std::unique_ptr<desktop::MprisService> mediaControls;
    after_first_frame::run(&view, [&] { mediaControls = desktop::MprisService::publish(controller, &view); });
    if (!media.tracks.isEmpty())
        detach(controller.playTrack(media.tracks.first(), media.tracks), "playing the files named on the command line");
    // Asked once start-up is over: yt-dlp takes a moment of processor time to answer.
    QTimer::singleShot(kVideoServiceCheckDelay, &run->application(),
                       [] { detach(desktop::reportUnusableVideoServiceProgram(), "asking yt-dlp for its version"); });
    view.show();
    const int status = run->application().exec();
    // The controller's end saves the playback session, which must reach the library before it closes.
    controller.dispose();
    DatabaseService::instance().close();
    return status;
}
