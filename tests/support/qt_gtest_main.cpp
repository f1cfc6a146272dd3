#include <QGuiApplication>
#include <gtest/gtest.h>

// Tests drive Qt objects and coroutines, which need an application object
// and its event loop on the test thread.
int main(int argc, char** argv) {
    // No test looks at pixels here; listing the tests at build time has no display either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
