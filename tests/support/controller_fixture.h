#pragma once

#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

#include <qcoro/qcorosignal.h>

#include "fakes/fake_device_pickers.h"
#include "fakes/fake_media_player.h"
#include "controller/app_controller.h"
#include "core/detached_task.h"
#include "library/database/database_service.h"
#include "library/vault/vault_storage_service.h"
#include "support/controller_test_access.h"
#include "support/event_loop.h"

namespace velmora {

namespace testing {

// Delays short enough to keep the suite fast, in the same proportions.
inline ControllerTiming fastTiming() {
    ControllerTiming timing;
    timing.fadeInStep = std::chrono::milliseconds(1);
    timing.fadeOutStep = std::chrono::milliseconds(2);
    timing.failureSkipDelay = std::chrono::milliseconds(30);
    timing.minimumCompletionGap = std::chrono::milliseconds(200);
    timing.streamResolveLimit = std::chrono::milliseconds(100);
    timing.streamOpenLimit = std::chrono::milliseconds(120);
    timing.sleepTimerTick = std::chrono::milliseconds(10);
    return timing;
}

// A controller on the scripted engine, with its own library database and
// vault in a temporary folder, scripted dialogs, and media files on disk.
class ControllerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        database = std::make_unique<DatabaseService>(support.filePath("velmora_db"));
        auto fakePickers = std::make_unique<FakeDevicePickers>();
        pickers = fakePickers.get();
        vault = std::make_unique<VaultStorageService>(support.path(), std::move(fakePickers));
        startController();
        // Start-up ends with an update check; tests begin once it has ended too.
        ASSERT_TRUE(spinUntil([&] { return ControllerTestAccess::startUpSettled(*controller); }));
        player->commands.clear();
    }

    // A controller on a new scripted engine over this test's library and
    // vault; it returns while its start-up runs.
    void startController(ControllerTiming timing = fastTiming()) {
        auto fake = std::make_unique<FakeMediaPlayer>();
        player = fake.get();
        controller = std::make_unique<AppController>(std::move(fake), AppServices{database.get(), vault.get()});
        controller->setTiming(timing);
        controller->setStreamUriResolver([this](QString videoId, bool audioOnly) { return resolve(videoId, audioOnly); });
    }

    void TearDown() override {
        // Commands a test released are answered, and one still held is let go
        // and answered, so no request of the test stays suspended with what it
        // holds. Releasing only what is still held: a second release before
        // the first is delivered would resume a finished wait.
        const auto answered = [&] { return !player || player->waitingCommands() == 0; };
        spinUntil(answered, std::chrono::milliseconds(200));
        if (!answered()) {
            player->releaseHeld();
            spinUntil(answered);
        }
        if (controller) controller->dispose();
        controller.reset();
    }

    // A media file that exists, with the given name.
    QString mediaFile(const QString& name) {
        const QString path = folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("media");
        return path;
    }

    static Track deviceTrack(const QString& id, const QString& path, const QString& title = QStringLiteral("Canción")) {
        return Track(TrackFields{.id = id, .title = title, .source = TrackSource::Device, .localFilePath = path});
    }

    static Track youtubeResult(const QString& videoId, const QString& title = QStringLiteral("Resultado")) {
        return Track(TrackFields{.id = QStringLiteral("yt_") + videoId, .title = title, .source = TrackSource::YouTubeStream,
                                 .youtubeVideoId = videoId});
    }

    static Track vaultCopy(const QString& videoId, const QString& path) {
        return Track(TrackFields{.id = QStringLiteral("vault_") + videoId, .title = QStringLiteral("Guardada"),
                                 .source = TrackSource::Vault, .localFilePath = path, .youtubeVideoId = videoId});
    }

    // Stream addresses: "https://streams.test/<id>/<audio|video>"; ids listed in
    // unresolvable fail, every other id resolves.
    QCoro::Task<QString> resolve(QString videoId, bool audioOnly) {
        resolutions << videoId + (audioOnly ? QStringLiteral(" audio") : QStringLiteral(" video"));
        if (heldResolutions.removeOne(videoId)) co_await qCoro(player.data(), &FakeMediaPlayer::heldReleased);
        if (unresolvable.contains(videoId)) throw std::runtime_error("no stream");
        co_return streamAddress(videoId, audioOnly);
    }

    static QString streamAddress(const QString& videoId, bool audioOnly) {
        return QStringLiteral("https://streams.test/%1/%2").arg(videoId, audioOnly ? "audio" : "video");
    }

    QStringList opened() const {
        QStringList media;
        for (const QString& command : player->commands) {
            if (command.startsWith(QLatin1String("open "))) media << command.mid(5);
        }
        return media;
    }

    void play(const Track& track, const QList<Track>& list = {}) { QCoro::waitFor(controller->playTrack(track, list)); }
    // Starts a request and returns while it still waits on the engine.
    static void start(QCoro::Task<> request) { detach(std::move(request), "request under test"); }

    QTemporaryDir folder;
    QTemporaryDir support;
    std::unique_ptr<DatabaseService> database;
    std::unique_ptr<VaultStorageService> vault;
    FakeDevicePickers* pickers = nullptr;
    QPointer<FakeMediaPlayer> player;
    std::unique_ptr<AppController> controller;
    QStringList resolutions;
    QStringList unresolvable;
    // The next resolution of each of these ids waits, like a held engine command, for player->releaseHeld().
    QStringList heldResolutions;
};

} // namespace testing
} // namespace velmora
