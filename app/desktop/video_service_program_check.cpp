/*
 * Runs the configured yt-dlp with --version once, waits for its end by suspending the coroutine,
 * and writes at most one Spanish line on stderr. The trimmed output goes through the date parser,
 * and the date found is compared with the caller's `today`. An answer without a readable date
 * counts as usable and stays silent.
 */
#include "desktop/video_service_program_check.h"

#include <QRegularExpression>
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
// YouTube changes often enough that a yt-dlp older than this rarely reads it.
constexpr int kCurrentForYears = 1;

// Debian 12's own yt-dlp is from early 2023; its backports suite carries a current one.
const char kHowToGetACurrentOne[] =
    "instala uno reciente (en Debian 12 viene de bookworm-backports: apt install -t bookworm-backports yt-dlp) "
    "o indica otro con VELMORA_YTDLP";

} // namespace

// "2023.03.04.1" gives 4 March 2023; "2023.03.045" fails the pattern, which wants a dot or the end
// after the day; "2024.02.30" matches but is no real date, so it gives nothing too.
std::optional<QDate> videoServiceProgramReleaseDate(const QString& version) {
    static const QRegularExpression datePrefix(QStringLiteral("^(\\d{4})\\.(\\d{2})\\.(\\d{2})(\\.|$)"));
    const QRegularExpressionMatch match = datePrefix.match(version.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

QCoro::Task<> reportUnusableVideoServiceProgram(QDate today) {
    const QString program = YouTubeSettings::fromEnvironment().ytDlpProgram;
    ProgramRunPtr run(new ProgramRun(program, {QStringLiteral("--version")}, kOutputLimit));
    run->start();
    // The await sees only a signal emitted after it begins, so a run that has already ended must
    // skip it or wait out the whole limit.
    if (!run->hasEnded()) {
        auto answering = qCoro(run.get(), &ProgramRun::ended, kAnswerLimit);
        co_await std::move(answering);
    }
    const QString version = QString::fromUtf8(run->output()).trimmed();
    // Exit code 0 with blank output is still no answer.
    const bool answered = run->outcome() == ProgramRun::Outcome::exited && run->exitCode() == 0 && !version.isEmpty();
    QTextStream err(stderr);
    if (answered) {
        const std::optional<QDate> released = videoServiceProgramReleaseDate(version);
        // With `today` 2025-06-10, a release of 2024-06-10 stays silent and one of 2024-06-09 is
        // reported.
        if (released && *released < today.addYears(-kCurrentForYears))
            err << "velmora: yt-dlp (" << program << ") es la versión " << version
                << ", de hace más de un año, y YouTube cambia a menudo: la búsqueda y los videos pueden fallar; "
                << kHowToGetACurrentOne << Qt::endl;
        co_return;
    }
    if (run->outcome() == ProgramRun::Outcome::failedToStart)
        err << "velmora: no se encontró yt-dlp (" << program
            << "): la búsqueda y los videos de YouTube no están disponibles; " << kHowToGetACurrentOne << Qt::endl;
    else
        err << "velmora: yt-dlp (" << program
            << ") no respondió a --version: la búsqueda y los videos de YouTube necesitan un yt-dlp más reciente; "
            << kHowToGetACurrentOne << Qt::endl;
}

} // namespace velmora::desktop
