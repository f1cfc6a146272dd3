#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Tests drive Qt objects and coroutines, which need an application object
// and its event loop on the test thread.
int main(int argc, char** argv) {
    // No test looks at pixels here; listing the tests at build time has no display either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Preferences and the library go to a folder of this run, never the user's own.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath("cache").toUtf8());
    // The engine plays to no sound card, whatever the machine has.
    if (qEnvironmentVariableIsEmpty("VELMORA_AUDIO_OUTPUT")) qputenv("VELMORA_AUDIO_OUTPUT", "null");
    // The update check at every controller's start-up finds a closed port, never the internet.
    if (qEnvironmentVariableIsEmpty("VELMORA_UPDATE_URL")) qputenv("VELMORA_UPDATE_URL", "http://127.0.0.1:9");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
