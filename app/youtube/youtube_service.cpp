/*
 * Searches for music and manages the life of the video service client. A trimmed query goes to the
 * client, whose results become tracks, or to the web search, whose JSON answer is parsed into the
 * same kind of list; the first non-empty list ends the search. The client is made on first need
 * and shared: m_client serves new requests, while replaced ones are only watched through weak
 * pointers, so that dispose() can still close those in use.
 */
#include "youtube/youtube_service.h"

#include <QNetworkAccessManager>

#include <stdexcept>
#include <string>

#include "youtube/client/ytdlp_video_service_client.h"
#include "platform/diagnostic_line.h"
#include "core/with_timeout.h"
#include "core/bounded_http.h"
#include "library/database/database_service.h"
#include "records/duration_text.h"
#include "youtube/innertube_search.h"
#include "library/vault/vault_storage_service.h"
#include "youtube/youtube_result_track.h"

namespace velmora {

namespace {

// A real answer is about a megabyte.
constexpr qint64 kInnertubeByteLimit = 32 * 1024 * 1024;
// A search stops waiting long before this; the request itself is only ended
// here, so that a server that never answers cannot keep it open.
constexpr std::chrono::seconds kInnertubeRequestLifetime{60};

QString textOf(const std::exception& error) { return QString::fromUtf8(error.what()); }

// Only a VideoServiceError with a specific cause reaches the callback; other exceptions and
// Cause::other are left to the diagnostic line. The callback may be empty, as it is by default in
// searchMusic.
void reportClientProblem(const std::exception& error, const YouTubeAudioService::ClientProblemCallback& report) {
    const auto* failure = dynamic_cast<const VideoServiceError*>(&error);
    if (report && failure && failure->cause() != VideoServiceError::Cause::other) report(failure->cause());
}

void closeQuietly(VideoServiceClient& client) {
    try {
        client.close();
    } catch (const std::exception&) {
        // The old client is dropped either way.
    }
}

} // namespace

YouTubeAudioService& YouTubeAudioService::instance() {
    static auto* service = new YouTubeAudioService(YouTubeSettings::fromEnvironment(),
                                                   {&VaultStorageService::instance(), &DatabaseService::instance()});
    return *service;
}

YouTubeAudioService::YouTubeAudioService(YouTubeSettings settings, YouTubeStorage storage)
    : m_settings(std::move(settings)), m_storage(storage), m_network(new QNetworkAccessManager) {}

YouTubeAudioService::~YouTubeAudioService() { dispose(); }

// The settings must change together with dispose(): client() reads the program and host only when
// it makes a client, so one already in place would keep the old values.
void YouTubeAudioService::configure(YouTubeSettings settings, YouTubeStorage storage) {
    m_settings = std::move(settings);
    m_storage = storage;
    // Nothing of the earlier configuration goes on running.
    dispose();
}

std::shared_ptr<VideoServiceClient> YouTubeAudioService::client() {
    if (!m_client) m_client = std::make_shared<YtDlpVideoServiceClient>(m_settings.ytDlpProgram, m_settings.webHost);
    return m_client;
}

void YouTubeAudioService::_refreshClient() {
    // Closing the old client here would abort whatever it is doing for
    // others; each request holds its client, and the last one to let go of
    // the old one ends it.
    std::erase_if(m_replacedClients,
                  [](const std::weak_ptr<VideoServiceClient>& replaced) { return replaced.expired(); });
    // Only a weak pointer is kept, so the assignment below ends the old client at once if no
    // request holds it. Entries left expired this way are swept out at the next refresh, which
    // keeps the list from growing.
    if (m_client) m_replacedClients.push_back(m_client);
    m_client = std::make_shared<YtDlpVideoServiceClient>(m_settings.ytDlpProgram, m_settings.webHost);
}

void YouTubeAudioService::dispose() {
    for (const std::weak_ptr<VideoServiceClient>& replaced : m_replacedClients) {
        // lock() gives a shared owner for the length of the closing, so the client cannot be
        // destroyed halfway through it.
        if (const std::shared_ptr<VideoServiceClient> stillInUse = replaced.lock()) closeQuietly(*stillInUse);
    }
    m_replacedClients.clear();
    if (m_client) closeQuietly(*m_client);
    // Without this reset client() would go on handing out the closed client.
    m_client.reset();
}

QCoro::Task<QList<Track>> YouTubeAudioService::searchMusic(QString query, ClientProblemCallback onClientProblem) {
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty()) co_return QList<Track>();
    // The limit applies to each attempt separately, so a search that uses all three can wait about
    // three times as long.
    const std::chrono::milliseconds limit = m_timing.searchAttemptLimit;

    // Set only when the first attempt throws. An empty result is no failure: the web search
    // follows, but nothing is logged and the client is not replaced yet.
    std::optional<QString> primaryFailure;
    try {
        auto primary = withTimeout(_searchWithVideoClient(trimmed), limit, QStringLiteral("video client search"));
        QList<Track> found = co_await std::move(primary);
        if (!found.isEmpty()) co_return found;
    } catch (const std::exception& error) {
        primaryFailure = textOf(error);
        reportClientProblem(error, onClientProblem);
    }
    if (primaryFailure) {
        writeDiagnosticLine(QStringLiteral("Motor primario de búsqueda falló (") + *primaryFailure +
                            QStringLiteral("). Activando fallback a Innertube..."));
        _refreshClient();
    }

    try {
        auto fallback = withTimeout(_searchWithInnertube(trimmed), limit, QStringLiteral("Innertube search"));
        QList<Track> found = co_await std::move(fallback);
        if (!found.isEmpty()) co_return found;
    } catch (const std::exception& error) {
        // Failures of the web search are only logged, and an empty list falls through as well;
        // either way the last attempt decides the outcome.
        writeDiagnosticLine(QStringLiteral("Fallback Innertube falló: ") + textOf(error));
    }

    // Needed here as well because the first attempt may have merely found nothing, in which case
    // the client has not been replaced so far.
    _refreshClient();
    try {
        auto last = withTimeout(_searchWithVideoClient(trimmed), limit, QStringLiteral("video client search"));
        // An empty list is accepted this time and means that nothing was found.
        QList<Track> found = co_await std::move(last);
        co_return found;
    } catch (const std::exception& error) {
        writeDiagnosticLine(QStringLiteral("Reintento final de búsqueda falló: ") + textOf(error));
        // The second possible report within one search: if the first attempt failed for such a
        // cause too, the callback hears both.
        reportClientProblem(error, onClientProblem);
        throw;
    }
}

QCoro::Task<QList<Track>> YouTubeAudioService::_searchWithVideoClient(QString query) {
    // Both held here: the client must outlive its search even when the caller has stopped waiting.
    const std::shared_ptr<VideoServiceClient> searcher = client();
    // A copy, because configure() may replace m_settings while the search is awaited, and the
    // thumbnail addresses are built after that.
    const YouTubeSettings settings = m_settings;
    auto searching = searcher->search(query);
    const QList<VideoSearchResult> results = co_await std::move(searching);
    QList<Track> tracks;
    tracks.reserve(results.size());
    for (const VideoSearchResult& result : results) tracks.append(trackFromSearchResult(result, settings));
    co_return tracks;
}

QCoro::Task<QList<Track>> YouTubeAudioService::_searchWithInnertube(QString query) {
    // Read before the wait, so the request and the thumbnails of its answer come from the same
    // settings even if configure() runs meanwhile.
    const QString imageHost = m_settings.secondaryImageHost;
    auto fetching = fetchWhole(m_network.get(), innertubeSearchRequest(m_settings.webHost), innertubeSearchBody(query),
                               kInnertubeByteLimit, kInnertubeRequestLifetime);
    const HttpAnswer answer = co_await std::move(fetching);
    // searchMusic catches this, logs it and moves on to the last attempt.
    if (answer.status != 200)
        throw std::runtime_error("Innertube search returned HTTP " + std::to_string(answer.status));
    co_return readInnertubeResults(answer.body, imageHost);
}

int YouTubeAudioService::_parseDuration(std::optional<QString> text) { return parseDurationText(text); }

} // namespace velmora
