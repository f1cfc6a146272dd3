#include "youtube/client/ytdlp_video_service_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "core/coroutine_wakeup.h"
#include "youtube/client/http_stream_reader.h"
#include "youtube/client/ytdlp_json.h"
#include "platform/diagnostic_line.h"

namespace velmora {

namespace {

// Reports a failure on the console and hands it on.
[[noreturn]] void fail(const QString& text, VideoServiceError::Cause cause = VideoServiceError::Cause::other) {
    writeDiagnosticLine(text);
    throw VideoServiceError(text.toStdString(), cause);
}

// yt-dlp asks to be updated when the service has changed under it (its
// unexpected-error messages end "Confirm you are on the latest version using
// yt-dlp -U"), and an old one refuses options it does not know yet with a
// usage error (exit code 2).
VideoServiceError::Cause causeOfExit(int exitCode, const QByteArray& errors) {
    if (exitCode == 2 || errors.contains("yt-dlp -U")) return VideoServiceError::Cause::programOutdated;
    return VideoServiceError::Cause::other;
}

// A user's own configuration file could add options that change what the
// program prints (another output template, a proxy, cookies); it is never read.
const QString kIgnoreConfig = QStringLiteral("--ignore-config");

template <typename Read>
auto readOutput(Read read, const QByteArray& output) {
    try {
        return read(output);
    } catch (const VideoServiceError& error) {
        fail(QString::fromUtf8(error.what()));
    }
}

} // namespace

YtDlpVideoServiceClient::YtDlpVideoServiceClient(QString program, QString webHost)
    : m_program(std::move(program)), m_webHost(std::move(webHost)), m_network(new QNetworkAccessManager) {}

YtDlpVideoServiceClient::~YtDlpVideoServiceClient() { close(); }

QCoro::Task<QList<VideoSearchResult>> YtDlpVideoServiceClient::search(QString query) {
    // The query travels as one argument of its own, never through a shell.
    const QStringList arguments{kIgnoreConfig, QStringLiteral("--flat-playlist"), QStringLiteral("-J"),
                                QStringLiteral("ytsearch%1:").arg(kSearchResultCount) + query};
    auto running = runProgram(arguments);
    const QByteArray output = co_await std::move(running);
    co_return readOutput(readYtDlpSearch, output);
}

QCoro::Task<StreamManifest> YtDlpVideoServiceClient::streamManifest(QString videoId) {
    static const QRegularExpression plainId(QStringLiteral("^[A-Za-z0-9_-]{1,48}$"));
    if (!plainId.match(videoId).hasMatch()) throw VideoServiceError("not a video id: " + videoId.toStdString());
    QUrl watchPage(m_webHost + QStringLiteral("/watch"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), videoId);
    watchPage.setQuery(query);
    const QStringList arguments{kIgnoreConfig, QStringLiteral("-J"), watchPage.toString(QUrl::FullyEncoded)};
    auto running = runProgram(arguments);
    const QByteArray output = co_await std::move(running);
    co_return readOutput(readYtDlpManifest, output);
}

std::unique_ptr<StreamByteReader> YtDlpVideoServiceClient::streamBytes(MediaStream stream) {
    return std::make_unique<HttpStreamReader>(m_closed ? nullptr : m_network.get(), std::move(stream));
}

void YtDlpVideoServiceClient::close() {
    m_closed = true;
    for (const QPointer<ProgramRun>& run : std::as_const(m_runs)) {
        if (run) run->stop();
    }
    for (QNetworkReply* reply : m_network->findChildren<QNetworkReply*>()) reply->abort();
}

QCoro::Task<QByteArray> YtDlpVideoServiceClient::runProgram(QStringList arguments) {
    if (m_closed) throw VideoServiceError("the yt-dlp client is closed");
    ProgramRunPtr run(new ProgramRun(m_program, std::move(arguments), kOutputLimit));
    DeferredPtr<CoroutineWakeup> wakeup(new CoroutineWakeup);
    QObject::connect(run.get(), &ProgramRun::ended, wakeup.get(), &CoroutineWakeup::wake);
    m_runs.append(run.get());
    run->start();
    CoroutineWakeup& ended = *wakeup;
    while (!run->hasEnded()) co_await ended;
    m_runs.removeAll(run.get());

    switch (run->outcome()) {
        case ProgramRun::Outcome::exited:
            if (run->exitCode() == 0) co_return run->output();
            fail(QStringLiteral("yt-dlp exited with code %1: %2").arg(run->exitCode()).arg(run->lastErrorLine()),
                 causeOfExit(run->exitCode(), run->errorTail()));
        case ProgramRun::Outcome::failedToStart:
            fail(QStringLiteral("yt-dlp is not installed or cannot be run (%1)").arg(m_program),
                 VideoServiceError::Cause::programUnavailable);
        case ProgramRun::Outcome::crashed:
            fail(QStringLiteral("yt-dlp crashed: %1").arg(run->lastErrorLine()),
                 VideoServiceError::Cause::programUnavailable);
        case ProgramRun::Outcome::outputTooLarge:
            fail(QStringLiteral("unreadable yt-dlp output: more than %1 MB").arg(kOutputLimit / (1024 * 1024)));
        case ProgramRun::Outcome::stopped:
        case ProgramRun::Outcome::running:
            break;
    }
    throw VideoServiceError("yt-dlp was stopped: the client was closed");
}

} // namespace velmora
