/*
 * Takes an offered update through download, signature check and installer start, and checks what
 * each outcome leaves behind. A test publishes an installer and its signature on a local server,
 * then triggers the update through the controller or awaits the service directly. It then compares
 * the status message, the file on disk, the arguments the started installer recorded and the
 * requested exit codes. Failures must leave no file and keep the offer, while success must clear
 * the offer and ask for exit code 0. The server, controller and exit list belong to the fixture,
 * so a test that loops over cases carries their state from one round to the next.
 */
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "platform/program_exit.h"
#include "support/update_fixture.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;

// Rejected and broken downloads both end in this one message, so the tests tell the causes apart
// by the signature request count.
const QString kFailed = QStringLiteral("No se pudo completar la auto-instalación.");

// A file that cannot be opened reads as empty, which lets a test poll a record that does not exist
// yet. Where absence itself matters, the tests ask QFileInfo::exists.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class UpdateInstallTest : public UpdateFixture {
protected:
    // The update the controller offers, installed through the controller.
    void installOfferedUpdate() {
        // A successful install clears the offer, so each call makes a new one and the helper can
        // be repeated within a test.
        offerUpdate();
        waitForOutcome(controller->triggerAutoUpdate());
    }

    // One argument per line; skipping empty parts keeps a trailing newline from counting as an
    // argument. With no record yet the list is empty.
    QStringList recordedArguments() const {
        return QString::fromUtf8(readAll(argumentsRecord())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(UpdateInstallTest, ProgressFollowsTheBytesReceived) {
    // 3200000 / 320000 is 10 steps of 0.01, hence 0.1 as the last share before completion.
    // 40000000 bytes would give 1.25 and is held at 0.98. With a length the transfer itself
    // reaches 1.0, so 1.0 is reported twice.
    constexpr qint64 kSmall = 3'200'000;
    const struct {
        const char* name;
        qint64 size;
        bool chunked;
        double lastBeforeComplete;
    } cases[] = {
        // Without a length the share is of 32 MB: 0.01 per 320000 bytes.
        {"no length", kSmall, true, 0.1},
        {"no length, larger than 32 MB", 40'000'000, true, 0.98},
        {"with a length", kSmall, false, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        publishInstaller(QByteArray(c.size, 'x'), {}, c.chunked);
        QList<double> reports;
        // Awaits the service directly to see the raw shares. The install fails, yet the last share
        // is 1.0: it marks the end of the download, not a successful install.
        const bool installed = waitForOutcome(
            service()._updateWindows(installerAddress(), [&reports](double share) { reports.append(share); }));
        EXPECT_FALSE(installed);
        ASSERT_GE(reports.size(), 3) << "one report per chunk";
        EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
        EXPECT_GT(reports.first(), 0.0);
        EXPECT_DOUBLE_EQ(reports.last(), 1.0);
        EXPECT_DOUBLE_EQ(reports[reports.size() - 2], c.lastBeforeComplete);
        if (c.chunked) {
            // The closing 1.0 is left out of the search. An estimate without a length must stop at
            // 0.98 however much arrives.
            EXPECT_LE(*std::max_element(reports.begin(), reports.end() - 1), 0.98);
        }
    }
}

TEST_F(UpdateInstallTest, AnInstallerTheCheckRejectsIsDeletedAndNeverRun) {
    const QByteArray installer = recordingInstaller();
    Ed25519TestKey stranger;
    // Each row breaks one link between bytes and signature. The error page comes with a genuine
    // signature, but one made for the installer, so it does not match the bytes served.
    const struct {
        const char* name;
        int status;
        QByteArray served;
        QByteArray signature;
    } cases[] = {
        {"unsigned", 200, installer, {}},
        {"tampered", 200, installer + "rm -rf \"$HOME\"\n", publisher.sign(installer)},
        {"signed by another key", 200, installer, stranger.sign(installer)},
        {"signature that is not one", 200, installer, publisher.sign(installer).toBase64()},
        {"error page", 404, "<html><body>Not found</body></html>", publisher.sign(installer)},
    };
    const std::string signatureRoute = std::string(kInstallerRoute) + ".sig";
    int signatureRequests = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.publish(kInstallerRoute, {c.served, c.status, false});
        server.publish(signatureRoute, {c.signature, c.signature.isEmpty() ? 404 : 200, false});
        installOfferedUpdate();
        // The server's count runs on across the cases, so the expected number grows by one each
        // round: exactly one signature request per attempt.
        EXPECT_EQ(server.requestCount(signatureRoute), ++signatureRequests) << "saved and checked, whatever the status";
        EXPECT_EQ(controller->updateStatusMessage(), kFailed);
        EXPECT_TRUE(controller->updateInfo().has_value()) << "the offer stays, to try again";
        EXPECT_FALSE(controller->isUpdating());
        EXPECT_FALSE(QFileInfo::exists(installerPath()));
        // A started installer would write its record a little later, so its absence means
        // something only after a wait.
        spinFor(200ms);
        EXPECT_FALSE(QFileInfo::exists(argumentsRecord()));
        EXPECT_TRUE(exitRequests.isEmpty());
    }
}

TEST_F(UpdateInstallTest, ASignedInstallerStartsSilentlyAndTheProgramEnds) {
    const QByteArray installer = recordingInstaller();
    publishInstaller(installer, publisher.sign(installer));
    offerUpdate();
    QStringList messages;
    QList<double> progress;
    // Added after the offer, so the first entry recorded is the start of the download and not the
    // offer itself.
    controller->addListener([&] {
        messages.append(controller->updateStatusMessage().value_or(QStringLiteral("<none>")));
        progress.append(controller->updateProgress());
    });

    waitForOutcome(controller->triggerAutoUpdate());

    EXPECT_EQ(exitRequests, QList<int>{0});
    // The installer runs as a process of its own and may still be writing when the update task has
    // finished.
    ASSERT_TRUE(spinUntil([&] { return recordedArguments().size() == 3; }));
    EXPECT_EQ(recordedArguments(), (QStringList{"/SP-", "/SILENT", "/CLOSEAPPLICATIONS"}));
    EXPECT_EQ(readAll(installerPath()), installer);
    ASSERT_GE(messages.size(), 4);
    EXPECT_EQ(messages.first(), "Descargando actualización... 0%");
    EXPECT_EQ(progress.first(), 0.0);
    EXPECT_EQ(messages[messages.size() - 2], "Descargando e instalando... 100%");
    EXPECT_EQ(messages.last(), "<none>");
    EXPECT_FALSE(controller->updateInfo().has_value());
    EXPECT_FALSE(controller->isUpdating());
    EXPECT_EQ(controller->updateProgress(), 1.0);
}

TEST_F(UpdateInstallTest, ADownloadThatStallsOrHasNoEndFailsAndLeavesNoFile) {
    // The 2 MiB file stays under this byte limit, so only the stall can fail it; the 6 MiB and 5
    // MiB files exceed the limit, without and with an announced length.
    service().setInstallerLimits({.stall = 300ms, .bytes = 4 * 1024 * 1024});
    const std::string signatureRoute = std::string(kInstallerRoute) + ".sig";
    const struct {
        const char* name;
        UpdateTestServer::File served;
        bool stalls;
    } cases[] = {
        {"stops sending half-way", {QByteArray(2 * 1024 * 1024, 'x'), 200, false}, true},
        {"more than the limit, without a length", {QByteArray(6 * 1024 * 1024, 'x'), 200, true}, false},
        {"announces more than the limit", {QByteArray(5 * 1024 * 1024, 'x'), 200, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.publish(kInstallerRoute, c.served);
        if (c.stalls) server.stallAfter(kInstallerRoute, c.served.body.size() / 2);
        offerUpdate();
        // The task is kept while the test polls with its own 10 s deadline, so an update that
        // hangs is reported as such.
        QCoro::Task<> updating = controller->triggerAutoUpdate();
        ASSERT_TRUE(spinUntil([&] { return !controller->isUpdating(); }, 10s)) << "still updating";
        EXPECT_EQ(controller->updateStatusMessage(), kFailed);
        EXPECT_TRUE(controller->updateInfo().has_value()) << "the offer stays, to try again";
        EXPECT_FALSE(QFileInfo::exists(installerPath()));
        EXPECT_EQ(server.requestCount(signatureRoute), 0) << "the download itself failed";
        EXPECT_TRUE(exitRequests.isEmpty());
    }
    const QByteArray installer = recordingInstaller();
    publishInstaller(installer, publisher.sign(installer));
    installOfferedUpdate();
    EXPECT_EQ(exitRequests, QList<int>{0}) << "a new attempt runs";

    // A default-constructed value shows the built-in limits, untouched by the short ones set on
    // the service above.
    const InstallerDownloadLimits builtIn;
    EXPECT_EQ(builtIn.stall, 30s);
    EXPECT_EQ(builtIn.bytes, 512 * 1024 * 1024);
}

// The program as shipped has no exit request of a test's: the service ends it
// through the program's own way out, which a host driving Qt from its own
// loop replaces (see the embedded view).
TEST_F(UpdateInstallTest, TheProgramEndsThroughItsOwnWayOut) {
    UpdateService shipped(service().settings());
    shipped.setTiming(fastTiming());
    // The exit handler captures nothing, so it can reach the list only because it is static. A
    // static also outlives one run of the test, hence the clear.
    static QList<int> waysOut;
    waysOut.clear();
    setProgramExit([](int exitCode) { waysOut.append(exitCode); });
    const QByteArray installer = recordingInstaller();
    publishInstaller(installer, publisher.sign(installer));
    const bool installed = waitForOutcome(shipped._updateWindows(installerAddress(), [](double) {}));
    // The handler is process-wide, so it is taken out before the checks and later tests do not
    // append to this list.
    setProgramExit(nullptr);
    EXPECT_TRUE(installed);
    EXPECT_EQ(waysOut, QList<int>{0});
}

TEST_F(UpdateInstallTest, ALinkPlantedAtTheInstallerPathDoesNotRedirectTheWrite) {
    const QByteArray installer = recordingInstaller();
    publishInstaller(installer, publisher.sign(installer));
    const QString kept = records.filePath(QStringLiteral("kept"));
    const QString absent = records.filePath(QStringLiteral("absent"));
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::WriteOnly));
    keptFile.write("precious");
    keptFile.close();

    // One target exists and the other does not: writing through the link would overwrite the first
    // and create the second.
    for (const QString& target : {kept, absent}) {
        SCOPED_TRACE(target.toStdString());
        // The previous round left a real installer here, and QFile::link fails when the name is
        // taken.
        QFile::remove(installerPath());
        ASSERT_TRUE(QFile::link(target, installerPath()));
        exitRequests.clear();
        installOfferedUpdate();
        EXPECT_EQ(exitRequests, QList<int>{0});
        EXPECT_FALSE(QFileInfo(installerPath()).isSymLink());
        EXPECT_EQ(readAll(installerPath()), installer);
        EXPECT_EQ(readAll(kept), QByteArray("precious"));
        EXPECT_FALSE(QFileInfo::exists(absent));
    }
}

} // namespace
} // namespace velmora::testing
