/*
 * Pins down how an offered update is judged and what a check does when the server fails it.
 * Version comparison and settings are tested directly, while the manifest tests go through the
 * fixture: the local server is given an answer, check() runs the service's coroutine to its end,
 * and the resulting optional is compared with the table. The expected values rest on a running
 * application of version 1.2.0, build 3. An empty optional stands for a failed check, which
 * differs from a found manifest whose hasUpdate is false.
 */
#include <QDateTime>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "update/update_manifest.h"
#include "support/update_fixture.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;

TEST(UpdateVersion, ComparesPiecesAsNumbersFromTheLeft) {
    const struct {
        const char* version;
        int expected;
    } cases[] = {
        {"1.2.1", 1},  {"1.10.0", 1}, {"1.2", -1},   {"1.2.0.1", 1}, {"1.2.0", 0},   {"1.1.9", -1},   {"2", 1},
        {"0.9.9", -1}, {"1.2.x", 0},  {"1.x.0", -1}, {"a.b.c", -1},  {"1.2.0.0", 1}, {"01.02.00", 0}, {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateService::_compareVersion(QString::fromUtf8(c.version)), c.expected) << c.version;
}

TEST(UpdateTimingAndSettings, BuiltInValuesAndTheirOverrides) {
    const UpdateTiming timing;
    EXPECT_EQ(timing.checkLimit, 8s);
    EXPECT_EQ(timing.pauseAfterDownload, 300ms);
    EXPECT_EQ(timing.pauseBeforeExit, 300ms);

    const UpdateSettings builtIn;
    EXPECT_EQ(builtIn.serverUrl, "https://updates.velmora.app");
    // The key is kept as base64 text, so its length is checked on the decoded bytes.
    EXPECT_EQ(QByteArray::fromBase64(builtIn.publisher.publicKeyBase64).size(), 32);

    // The environment belongs to the whole process, so the server address found here is put back
    // after the settings are read, and later tests still see it.
    const QByteArray server = qgetenv("VELMORA_UPDATE_URL");
    qputenv("VELMORA_UPDATE_URL", "http://127.0.0.1:4000/");
    qputenv("VELMORA_UPDATE_PUBLIC_KEY", "a2V5");
    qputenv("VELMORA_UPDATE_PUBLISHER", "Otra Empresa");
    const UpdateSettings settings = UpdateSettings::fromEnvironment();
    qputenv("VELMORA_UPDATE_URL", server);
    qunsetenv("VELMORA_UPDATE_PUBLIC_KEY");
    qunsetenv("VELMORA_UPDATE_PUBLISHER");
    // The slash at the end is dropped, so paths such as "/Velmora-Instalador.exe" can be appended
    // without doubling it.
    EXPECT_EQ(settings.serverUrl, "http://127.0.0.1:4000");
    EXPECT_EQ(settings.publisher.publicKeyBase64, "a2V5");
    EXPECT_EQ(settings.publisher.signerName, "Otra Empresa");
}

// Turns the asynchronous check into a plain value, so that the tests can read the outcome on the
// next line.
class UpdateCheckTest : public UpdateFixture {
protected:
    std::optional<AppUpdateInfo> check() { return waitForOutcome(service().checkForUpdate()); }
};

// The build number outranks the version, which only breaks a tie: build 4 with version 1.0.0 is an
// update, build 2 with 9.0.0 is not, and build 3 needs a version above 1.2.0. Missing or
// unreadable fields fall back to defaults, but a body or a download_urls of the wrong shape fails
// the whole check.
TEST_F(UpdateCheckTest, ReadsTheManifest) {
    const QString base = server.baseUrl();
    struct Offered {
        QString version;
        QString releaseNotes;
        QString downloadUrl;
        bool hasUpdate;
    };
    const struct {
        const char* name;
        int status;
        const char* body;
        // Empty when the check must give no result at all.
        std::optional<Offered> expected;
    } cases[] = {
        {"the build number decides first", 200, R"({"version": "1.0.0", "build_number": 4, "release_notes": "Notas",
            "download_urls": {"windows_installer": "https://x/setup.exe"}})",
         Offered{"1.0.0", "Notas", "https://x/setup.exe", true}},
        {"same build and version", 200, R"({"version": "1.2.0", "build_number": 3})",
         Offered{"1.2.0", "Mejoras y correcciones generales.", base + "/Velmora-Instalador.exe", false}},
        {"same build, newer version", 200, R"({"version": "1.2.1", "build_number": 3})",
         Offered{"1.2.1", "Mejoras y correcciones generales.", base + "/Velmora-Instalador.exe", true}},
        {"older build, newer version", 200, R"({"version": "9.0.0", "build_number": 2})",
         Offered{"9.0.0", "Mejoras y correcciones generales.", base + "/Velmora-Instalador.exe", false}},
        {"missing build counts as 1", 200, R"({"version": "9.9.9"})",
         Offered{"9.9.9", "Mejoras y correcciones generales.", base + "/Velmora-Instalador.exe", false}},
        {"build as text", 200, R"({"version": "1.0.0", "build_number": "5"})",
         Offered{"1.0.0", "Mejoras y correcciones generales.", base + "/Velmora-Instalador.exe", true}},
        {"build that is not a number counts as 1", 200, R"({"version": "9.0.0", "build_number": "x5"})",
         Offered{"9.0.0", "Mejoras y correcciones generales.", base + "/Velmora-Instalador.exe", false}},
        {"every key missing", 200, R"({})",
         Offered{"1.0.0", "Mejoras y correcciones generales.", base + "/Velmora-Instalador.exe", false}},
        {"zip when there is no installer", 200,
         R"({"build_number": 4, "download_urls": {"windows_zip": "https://x/a.zip"}})",
         Offered{"1.0.0", "Mejoras y correcciones generales.", "https://x/a.zip", true}},
        {"values that are not text become text", 200, R"({"version": 2, "build_number": 4, "release_notes": true})",
         Offered{"2", "true", base + "/Velmora-Instalador.exe", true}},
        {"download_urls not an object", 200, R"({"build_number": 4, "download_urls": ["https://x/setup.exe"]})",
         std::nullopt},
        {"not an object", 200, R"([{"build_number": 4}])", std::nullopt},
        {"invalid JSON", 200, R"({"build_number": 4,)", std::nullopt},
        {"status 500", 500, R"({"version": "1.3.0", "build_number": 4})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.answerManifest(c.status, c.body);
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const std::optional<AppUpdateInfo> found = check();
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        // The request carries the time it was made, in milliseconds. Bracketing the check with two
        // clock readings proves the value is fresh for each row without needing an exact match.
        const qint64 askedAt = std::stoll(server.lastManifestTime());
        EXPECT_TRUE(askedAt >= before && askedAt <= after) << askedAt;
        // Must stop the test on a mismatch, because the lines below dereference both optionals.
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (!found) continue;
        EXPECT_EQ(found->version, c.expected->version);
        EXPECT_EQ(found->releaseNotes, c.expected->releaseNotes);
        EXPECT_EQ(found->downloadUrl, c.expected->downloadUrl);
        EXPECT_EQ(found->hasUpdate, c.expected->hasUpdate);
    }
}

TEST_F(UpdateCheckTest, GivesUpAfterItsTimeLimit) {
    UpdateTiming timing = fastTiming();
    timing.checkLimit = 300ms;
    service().setTiming(timing);
    server.answerManifest(200, newerManifest());
    // The answer is ready but withheld, so the time limit is what ends the check.
    server.holdManifest();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(check().has_value());
    // The lower bound leaves 10 ms for a timer that fires a little early. The upper one stays far
    // below the built-in 8 s, so it also shows that the shortened limit was used.
    EXPECT_GE(clock.elapsed(), 290);
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST_F(UpdateCheckTest, AnUnreachableServerGivesNone) {
    // Starts from the fixture's settings so that the address is the one thing that changes. The
    // failed connection has to come back as an empty optional, like a bad answer.
    UpdateSettings settings = service().settings();
    settings.serverUrl = QStringLiteral("http://127.0.0.1:9");
    service().configure(settings);
    EXPECT_FALSE(check().has_value());
}

} // namespace
} // namespace velmora::testing
