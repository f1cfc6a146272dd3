#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

#include <gtest/gtest.h>

#include "journey_harness.h"
#include "support/qml_warning_watch.h"

// The journeys run the real application, which makes its own application
// object; this only points it at folders of this run and at no network. Any
// warning of the screens' QML fails the run.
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
    velmora::testing::JourneyHarness::useFoldersOf(run);
    velmora::testing::QmlWarningWatch::begin();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    velmora::testing::JourneyHarness::finish();
    const QStringList qmlWarnings = velmora::testing::QmlWarningWatch::take();
    for (const QString& warning : qmlWarnings) std::fprintf(stderr, "QML warning: %s\n", qPrintable(warning));
    return result != 0 || !qmlWarnings.isEmpty() ? 1 : 0;
}
