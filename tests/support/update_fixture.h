#pragma once

#include <QFile>
#include <QTemporaryDir>

#include <chrono>

#include "fakes/ed25519_test_key.h"
#include "fakes/update_test_server.h"
#include "update/update_service.h"
#include "support/controller_fixture.h"
#include "support/wait_for_outcome.h"

namespace velmora::testing {

// A controller whose update service talks to a loopback update server, trusts
// a publisher key made for this run, downloads into a temporary folder of the
// test's own, and records the exit it asks for instead of ending the tests.
class UpdateFixture : public ControllerFixture {
protected:
    static constexpr const char* kInstallerRoute = "/Velmora-Instalador.exe";

    void SetUp() override {
        trustLoopbackCertificate();
        m_previousTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", downloads.path().toUtf8());
        UpdateSettings settings;
        settings.serverUrl = server.baseUrl();
        settings.publisher.publicKeyBase64 = publisher.publicKeyBase64();
        service().configure(settings);
        service().setTiming(fastTiming());
        service().setExitRequest([this](int exitCode) { exitRequests.append(exitCode); });
        ControllerFixture::SetUp();
    }

    void TearDown() override {
        ControllerFixture::TearDown();
        service().setExitRequest([](int) {});
        server.releaseManifest();
        if (m_previousTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_previousTemp);
    }

    static UpdateService& service() { return UpdateService::instance(); }

    static UpdateTiming fastTiming() {
        UpdateTiming timing;
        timing.checkLimit = std::chrono::seconds(3);
        timing.pauseAfterDownload = std::chrono::milliseconds(10);
        timing.pauseBeforeExit = std::chrono::milliseconds(10);
        return timing;
    }

    QString installerAddress() const { return server.baseUrl() + QString::fromLatin1(kInstallerRoute); }
    QString installerPath() const { return downloads.filePath(QStringLiteral("Velmora_Setup_Update.exe")); }
    QString argumentsRecord() const { return records.filePath(QStringLiteral("installer-arguments")); }

    // A build newer than this one, whose installer is at installerAddress().
    QByteArray newerManifest(const QString& version = QStringLiteral("1.3.0")) const {
        return QStringLiteral(R"({"version": "%1", "build_number": 4, "download_urls": {"windows_installer": "%2"}})")
            .arg(version, installerAddress())
            .toUtf8();
    }

    // Lets the controller offer the newer build.
    void offerUpdate() {
        server.answerManifest(200, newerManifest());
        waitForOutcome(controller->checkForUpdates());
        ASSERT_TRUE(controller->updateInfo().has_value());
    }

    // A stand-in installer: a script that writes each of its arguments on a line of argumentsRecord().
    QByteArray recordingInstaller() const {
        return "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + argumentsRecord().toUtf8() + "'\n";
    }

    // Serves `body` as the installer, with `signature` beside it (none when empty).
    void publishInstaller(const QByteArray& body, const QByteArray& signature, bool chunked = false) {
        server.publish(kInstallerRoute, {body, 200, chunked});
        if (!signature.isEmpty()) server.publish(std::string(kInstallerRoute) + ".sig", {signature, 200, false});
    }

    QTemporaryDir downloads;
    QTemporaryDir records;
    Ed25519TestKey publisher;
    UpdateTestServer server;
    QList<int> exitRequests;

private:
    QByteArray m_previousTemp;
};

} // namespace velmora::testing
