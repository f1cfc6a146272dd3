#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <httplib.h>
#include <mpv/client.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "controller/app_controller.h"
#include "fakes/byte_ranges.h"
#include "fakes/fake_device_pickers.h"
#include "fakes/loopback_server.h"
#include "journey_harness.h"
#include "library/vault/vault_storage_service.h"
#include "playback/media_player.h"
#include "playback/mpv_media_player.h"
#include "support/generated_media.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;

const QString kSearchHint = QStringLiteral("Buscar canciones, artistas o álbumes en YouTube...");
const QString kResultTitle = QStringLiteral("tiny loop");
const QString kResultVideoId = QStringLiteral("-x_w2Ay1e0s");
const QString kSaveToVault = QStringLiteral("Descargar audio HQ en Velmora Vault");

// The file the library holds for a video saved into the vault, or nothing.
QString storedFileOf(const AppController& controller, const QString& videoId) {
    for (const Track& track : controller.libraryTracks()) {
        if (track.source() == TrackSource::Vault && track.youtubeVideoId() == videoId)
            return track.localFilePath().value_or(QString());
    }
    return {};
}

// What the engine has loaded, as libmpv names it.
QString enginePath(AppController& controller) {
    char* path = mpv_get_property_string(static_cast<MpvMediaPlayer*>(controller.player())->handle(), "path");
    const QString loaded = QString::fromUtf8(path ? path : "");
    mpv_free(path);
    return loaded;
}

// The video service's side on loopback: every stream the fake yt-dlp lists is
// one generated MP4, sent slowly and held half-way until released, so that a
// download can be seen running; thumbnails are one generated picture, served
// over TLS as image hosts are (the rows load no other kind).
class StreamHost {
public:
    explicit StreamHost(QByteArray media) : m_media(std::move(media)) {
        QImage picture(320, 180, QImage::Format_RGB32);
        picture.fill(QColor(0x28, 0x1B, 0x5A));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        picture.save(&buffer, "JPEG");
        m_thumbnail = jpeg.toStdString();

        m_server.server().Get(R"(/stream/([^/]+).*)", [this](const httplib::Request& request,
                                                              httplib::Response& response) {
            const std::optional<ByteSpan> span = answerByteRange(request, response, m_media.size());
            if (!span) return;
            const size_t first = size_t(span->first);
            response.set_content_provider(size_t(span->length), "video/mp4",
                                          [this, first](size_t offset, size_t length, httplib::DataSink& sink) {
                                              return send(first + offset, length, sink);
                                          });
        });
        m_images.server().Get(R"(/vi/([^/]+)/hqdefault\.jpg)",
                              [this](const httplib::Request&, httplib::Response& response) {
                                  response.set_content(m_thumbnail, "image/jpeg");
                              });
        m_server.start();
        m_images.start();
    }
    ~StreamHost() { release(); }

    QString baseUrl() const { return m_server.baseUrl(); }
    QString imageUrl() const { return m_images.baseUrl(); }

    void release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_releasing.notify_all();
    }

private:
    bool send(size_t offset, size_t length, httplib::DataSink& sink) {
        constexpr size_t kPiece = 16 * 1024;
        const size_t piece = std::min(kPiece, length);
        if (offset >= size_t(m_media.size()) / 2) {
            std::unique_lock lock(m_mutex);
            m_releasing.wait_for(lock, 60s, [this] { return m_released; });
        } else {
            std::this_thread::sleep_for(10ms);
        }
        return sink.write(m_media.constData() + offset, piece);
    }

    QByteArray m_media;
    std::string m_thumbnail;
    std::mutex m_mutex;
    std::condition_variable m_releasing;
    bool m_released = false;
    LoopbackServer m_server;
    LoopbackServer m_images{LoopbackServer::Scheme::https};
};

QByteArray generatedClip(const QString& path) {
    // A constant 2 Mbit/s makes it a few megabytes: the download writes in
    // pieces of a megabyte, and its first half must already hold some.
    generateMedia({"-f", "lavfi", "-i", "testsrc=size=320x180:rate=25:duration=20", "-f", "lavfi", "-i",
                   "sine=frequency=330:duration=20", "-c:v", "libx264", "-preset", "ultrafast", "-b:v", "2M",
                   "-minrate", "2M", "-maxrate", "2M", "-bufsize", "1M", "-x264-params", "nal-hrd=cbr", "-pix_fmt",
                   "yuv420p", "-c:a", "aac", "-b:a", "96k", "-movflags", "+faststart", "-shortest", path});
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The user's folder that the folder dialog answers with: two songs and a note.
QString generatedMusicFolder(const QTemporaryDir& run) {
    const QDir music(run.filePath(QStringLiteral("Mi Música")));
    music.mkpath(QStringLiteral("."));
    const QStringList tone{"-f", "lavfi", "-i", "sine=frequency=440:duration=5"};
    generateMedia(tone + QStringList{"-c:a", "libmp3lame", "-b:a", "128k", music.filePath("Río Claro - Marea Alta.mp3")});
    generateMedia(tone + QStringList{"-c:a", "flac", music.filePath("bajo_la_luna.flac")});
    QFile note(music.filePath("letras.txt"));
    note.open(QIODevice::WriteOnly);
    return music.path();
}

// Linking a folder from the storage center, then searching YouTube with the
// keyboard: mouse and keys alone.
TEST(StorageJourney, LinkAFolderThenSearchYouTube) {
    QTemporaryDir run;
    const QString music = generatedMusicFolder(run);
    const QByteArray clip = generatedClip(run.filePath("clip.mp4"));
    ASSERT_FALSE(clip.isEmpty());
    auto host = std::make_unique<StreamHost>(clip);
    // Set before the application reads them: the fake yt-dlp lists its streams on the host above.
    qputenv("VELMORA_YTDLP", VELMORA_FAKE_YTDLP);
    qputenv("VELMORA_YOUTUBE_IMAGE_URLS", (host->imageUrl() + "," + host->imageUrl()).toUtf8());
    trustLoopbackCertificate();
    qputenv("FAKE_YTDLP_STREAM_BASE", host->baseUrl().toUtf8());
    qputenv("FAKE_YTDLP_FILESIZE", QByteArray::number(clip.size()));

    JourneyHarness& app = JourneyHarness::start();
    AppController& controller = app.controller();
    ASSERT_TRUE(app.waitForStartUp());
    auto pickers = std::make_unique<FakeDevicePickers>();
    pickers->folderAnswer = music;
    VaultStorageService::instance().setPickers(std::move(pickers));

    // The storage center links the folder and says how many tracks it found.
    app.click(app.waitForControl(QStringLiteral("Vault & Dispositivo")));
    app.click(app.waitForControl(QStringLiteral("Vincular Carpeta de Música")));
    ASSERT_TRUE(app.waitUntil(
        [&] { return app.text(QStringLiteral("Carpeta escaneada: 2 pistas encontradas.")) != nullptr; }, 20s));
    EXPECT_NE(app.text(music), nullptr) << "the folder is listed as watched";
    EXPECT_EQ(controller.watchedFolders(), QStringList{music});
    app.screenshot(QStringLiteral("wide_storage_linked"));

    // The library lists them.
    app.click(app.waitForControl(QStringLiteral("Mi Biblioteca")));
    ASSERT_NE(app.waitForControl(QStringLiteral("En Dispositivo (2)")), nullptr);
    EXPECT_NE(app.waitForControl(QStringLiteral("Marea Alta")), nullptr);
    EXPECT_NE(app.waitForControl(QStringLiteral("bajo la luna")), nullptr);

    // A search with Enter lists the results.
    app.click(app.waitForControl(QStringLiteral("Buscador YouTube HQ")));
    app.click(app.waitForControl(kSearchHint));
    app.type(QStringLiteral("lofi"));
    app.pressKey(Qt::Key_Return);
    QQuickItem* row = nullptr;
    ASSERT_TRUE(app.waitUntil([&] { return (row = app.control(kResultTitle)) != nullptr; }, 20s));
    EXPECT_EQ(controller.lastYouTubeQuery(), QStringLiteral("lofi"));
    EXPECT_EQ(controller.youtubeResults().size(), 3);
    EXPECT_TRUE(app.waitUntil([&] { return JourneyHarness::showsPicture(row); })) << "the thumbnail is drawn";
    app.screenshot(QStringLiteral("wide_explore_results"));

    // Its vault button starts the download: the ring shows it running, and so
    // does the storage center's queue.
    app.click(app.waitForControl(kSaveToVault, row));
    ASSERT_TRUE(app.waitUntil([&] { return app.item(QStringLiteral("vaultProgress"), row) != nullptr; }));
    ASSERT_TRUE(app.waitUntil([&] {
        const auto task = controller.getDownloadTask(kResultVideoId);
        return task && task->progress() > 0.1;
    }));
    app.screenshot(QStringLiteral("wide_explore_downloading"));
    app.click(app.waitForControl(QStringLiteral("Vault & Dispositivo")));
    EXPECT_TRUE(app.waitUntil([&] { return app.text(QStringLiteral("tiny loop — Artista Desconocido")) != nullptr; }));
    app.screenshot(QStringLiteral("wide_storage_downloading"));

    // Released, it ends saved: the storage center says so, and the row shows the check.
    host->release();
    ASSERT_TRUE(app.waitUntil(
        [&] { return app.text(QStringLiteral("Completado y guardado en Velmora Vault (100%)")) != nullptr; }, 30s));
    app.click(app.waitForControl(QStringLiteral("Buscador YouTube HQ")));
    ASSERT_TRUE(app.waitUntil([&] {
        row = app.control(kResultTitle);
        return row && app.item(QStringLiteral("vaultSaved"), row) != nullptr;
    }));
    EXPECT_EQ(app.control(kSaveToVault, row), nullptr);

    // The library counts it in the vault, and it plays from the vault file
    // with the video service gone.
    const QString vaultFile = storedFileOf(controller, kResultVideoId);
    ASSERT_FALSE(vaultFile.isEmpty());
    ASSERT_TRUE(QFileInfo(vaultFile).size() == clip.size()) << vaultFile.toStdString();
    host.reset();
    app.click(app.waitForControl(QStringLiteral("Mi Biblioteca")));
    app.click(app.waitForControl(QStringLiteral("Velmora Vault (1)")));
    app.click(app.waitForControl(kResultTitle));
    ASSERT_TRUE(app.waitUntil([&] { return controller.isPlaying() && enginePath(controller) == vaultFile; }, 20s))
        << "the engine plays " << enginePath(controller).toStdString();
    app.screenshot(QStringLiteral("wide_library_vault_playing"));
}

} // namespace
} // namespace velmora::testing
