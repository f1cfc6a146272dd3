#include "desktop/video_service_program_check.h"

#include <QTextStream>

#include <qcoro/qcorosignal.h>

#include <chrono>

#include "core/program_run.h"
#include "youtube/youtube_settings.h"

namespace velmora::desktop {
namespace {

constexpr qint64 kOutputLimit = 4096;
// A working yt-dlp prints its version in well under a second.
constexpr std::chrono::seconds kAnswerLimit{10};

} // namespace

QCoro::Task<> reportUnusableVideoServiceProgram() {
    const QString program = YouTubeSettings::fromEnvironment().ytDlpProgram;
    ProgramRunPtr run(new ProgramRun(program, {QStringLiteral("--version")}, kOutputLimit));
    run->start();
    if (!run->hasEnded()) {
        auto answering = qCoro(run.get(), &ProgramRun::ended, kAnswerLimit);
        co_await std::move(answering);
    }
    const bool answered =
        run->outcome() == ProgramRun::Outcome::exited && run->exitCode() == 0 && !run->output().trimmed().isEmpty();
    if (answered) co_return;
    QTextStream err(stderr);
    if (run->outcome() == ProgramRun::Outcome::failedToStart)
        err << "velmora: yt-dlp was not found (" << program
            << "): YouTube search and streams are unavailable; install yt-dlp or set VELMORA_YTDLP" << Qt::endl;
    else
        err << "velmora: yt-dlp (" << program
            << ") did not answer --version: YouTube search and streams need a newer yt-dlp" << Qt::endl;
}

} // namespace velmora::desktop
