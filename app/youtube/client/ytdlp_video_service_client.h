#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "core/deferred_delete.h"
#include "core/program_run.h"
#include "youtube/client/video_service_client.h"

class QNetworkAccessManager;

namespace velmora {

// The video service reached through yt-dlp: searches and stream manifests are
// what the program prints with -J; stream bytes come straight from the
// addresses it lists. Every failure of the program (missing, exit code,
// unreadable output) also writes one diagnostic line naming the cause.
class YtDlpVideoServiceClient final : public VideoServiceClient {
public:
    // More than any real answer (a manifest with every caption track is a few
    // megabytes); a program printing more is stopped and its answer refused.
    static constexpr qint64 kOutputLimit = 64 * 1024 * 1024;
    static constexpr int kSearchResultCount = 20;

    // `program` is a path or a name looked up on PATH; `webHost` is where the
    // service's watch pages live ("https://www.youtube.com").
    YtDlpVideoServiceClient(QString program, QString webHost);
    ~YtDlpVideoServiceClient() override;

    QCoro::Task<QList<VideoSearchResult>> search(QString query) override;
    QCoro::Task<StreamManifest> streamManifest(QString videoId) override;
    std::unique_ptr<StreamByteReader> streamBytes(MediaStream stream) override;
    void close() override;

private:
    // What the program printed, once it has exited with 0.
    QCoro::Task<QByteArray> runProgram(QStringList arguments);

    QString m_program;
    QString m_webHost;
    DeferredPtr<QNetworkAccessManager> m_network;
    QList<QPointer<ProgramRun>> m_runs;
    bool m_closed = false;
};

} // namespace velmora
