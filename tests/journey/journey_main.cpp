#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

#include "journey_harness.h"

// The journeys run the real application, which makes its own application
// object; this only points it at folders of this run and at no network.
int main(int argc, char** argv) {
    // A restarted program (a journey running itself again) keeps the folders
    // of the run that started it.
    std::optional<QTemporaryDir> ownRun;
    QDir run(qEnvironmentVariable("VELMORA_JOURNEY_HOME"));
    if (!qEnvironmentVariableIsSet("VELMORA_JOURNEY_HOME")) {
        ownRun.emplace();
        run.setPath(ownRun->path());
        qputenv("VELMORA_JOURNEY_HOME", run.path().toUtf8());
    }
    qputenv("XDG_CONFIG_HOME", run.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", run.filePath("data").toUtf8());
    qputenv("XDG_CACHE_HOME", run.filePath("cache").toUtf8());
    // The default music folder is the "Music" folder of this home.
    qputenv("USERPROFILE", run.filePath("home").toUtf8());
    qputenv("VELMORA_AUDIO_OUTPUT", "null");
    qputenv("VELMORA_UPDATE_URL", "http://127.0.0.1:9");
    qputenv("VELMORA_YTDLP", run.filePath("no-yt-dlp").toUtf8());
    qputenv("VELMORA_YOUTUBE_URL", "http://127.0.0.1:9");
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    velmora::testing::JourneyHarness::finish();
    return result;
}
