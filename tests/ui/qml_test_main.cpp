#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QtQuickTest>

#include "fakes/fake_media_player.h"
#include "state_test_driver.h"
#include "entry/velmora_app_state.h"

// Loads the app's QML module from its compiled-in resources and gives the
// root view a scripted engine instead of libmpv; tests arrange the rest
// through TestDriver.
class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() {
        // The library and preferences of this run go to a throw-away folder.
        qputenv("XDG_CONFIG_HOME", m_home.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath("data").toUtf8());
        // The start-up update check finds a closed port, never the internet.
        qputenv("VELMORA_UPDATE_URL", "http://127.0.0.1:9");
        // So do YouTube look-ups: no such program (unless a test names its stand-in),
        // and a closed port for the web host.
        qputenv("VELMORA_YTDLP", qEnvironmentVariable("VELMORA_TEST_YTDLP", m_home.filePath("no-yt-dlp")).toUtf8());
        qputenv("VELMORA_YOUTUBE_URL", "http://127.0.0.1:9");
        QQuickStyle::setStyle(QStringLiteral("Material"));
        velmora::VelmoraAppState::setPlayerFactory(
            [] { return std::make_unique<velmora::testing::FakeMediaPlayer>(); });
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("VelmoraTest", 1, 0, "TestDriver", &m_driver);
    }
    // Called once the last view is gone: what its closing cut short (a yt-dlp
    // look-up that was stopped, a child process still to be reaped) ends from
    // the event loop, so the loop runs a little longer before the
    // application goes, and nothing is left suspended.
    void cleanupTestCase() { QTest::qWait(300); }

private:
    QTemporaryDir m_home;
    velmora::testing::StateTestDriver m_driver;
};

QUICK_TEST_MAIN_WITH_SETUP(velmora_frame, Setup)

#include "qml_test_main.moc"
