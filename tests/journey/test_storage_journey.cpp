#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "controller/app_controller.h"
#include "fakes/fake_device_pickers.h"
#include "fakes/loopback_server.h"
#include "journey_harness.h"
#include "library/vault/vault_storage_service.h"
#include "playback/media_player.h"
#include "support/generated_media.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;

const QString kSearchHint = QStringLiteral("Buscar canciones, artistas o álbumes en YouTube...");
const QString kResultTitle = QStringLiteral("tiny loop");

// The video service's side on loopback: every stream the fake yt-dlp lists is
// one generated MP4, sent slowly and held half-way until released, so that a
// download can be seen running; thumbnails are one generated picture.
class StreamHost {
public:
    explicit StreamHost(QByteArray media) : m_media(std::move(media)) {
        QImage picture(320, 180, QImage::Format_RGB32);
        picture.fill(QColor(0x28, 0x1B, 0x5A));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        picture.save(&buffer, "JPEG");
        m_thumbnail = jpeg.toStdString();

        m_server.server().Get(R"(/stream/([^/]+).*)", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(size_t(m_media.size()), "video/mp4",
                                          [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                              return send(offset, length, sink);
                                          });
        });
        m_server.server().Get(R"(/vi/([^/]+)/hqdefault\.jpg)",
                              [this](const httplib::Request&, httplib::Response& response) {
                                  response.set_content(m_thumbnail, "image/jpeg");
                              });
        m_server.start();
    }
    ~StreamHost() { release(); }

    QString baseUrl() const { return m_server.baseUrl(); }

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
};

QByteArray generatedClip(const QString& path) {
    generateMedia({"-f", "lavfi", "-i", "testsrc=size=320x180:rate=25:duration=20", "-f", "lavfi", "-i",
                   "sine=frequency=330:duration=20", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                   "-c:a", "aac", "-b:a", "96k", "-movflags", "+faststart", "-shortest", path});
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
    qputenv("VELMORA_YOUTUBE_IMAGE_URLS", (host->baseUrl() + "," + host->baseUrl()).toUtf8());
    qputenv("FAKE_YTDLP_STREAM_BASE", host->baseUrl().toUtf8());
    qputenv("FAKE_YTDLP_FILESIZE", QByteArray::number(clip.size()));

    JourneyHarness& app = JourneyHarness::start();
    AppController& controller = app.controller();
    ASSERT_TRUE(app.waitUntil([&] { return !controller.vaultPath().isEmpty() && !controller.isCheckingForUpdates(); }));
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

    app.screenshot(QStringLiteral("wide_explore_results"));
}

} // namespace
} // namespace velmora::testing
