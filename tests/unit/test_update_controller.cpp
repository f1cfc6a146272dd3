/*
 * Checks the update controller by what its listeners see. The fixture class records the two busy
 * flags and the status message at each notification, and the tests compare that record with the
 * exact sequence they expect, so a superfluous notification fails as surely as a missing one. Most
 * tests clear the record after their preparations, since those may notify as well. Calls that must
 * be ignored are made while a first task is still suspended, held back by the test server or by a
 * download.
 */
#include <gtest/gtest.h>

#include "support/update_fixture.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;

// Contains the running version, so it has to agree with the version the fixture sets up.
const QString kLatest = QStringLiteral("Tu aplicación está actualizada (v1.2.0).");
const QString kChecking = QStringLiteral("Comprobando actualizaciones...");

class UpdateControllerTest : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        controller->addListener([this] {
            seen.append({controller->isCheckingForUpdates(), controller->isUpdating(),
                         controller->updateStatusMessage().value_or(QStringLiteral("<none>"))});
        });
    }

    struct Seen {
        bool checking;
        bool updating;
        QString message;
        // Lets whole lists of snapshots be compared in one expectation.
        bool operator==(const Seen&) const = default;
    };
    QList<Seen> seen;
};

// A failed check looks the same as being up to date: the user who asked is told the latest version
// is installed, and at start-up nothing is said.
TEST_F(UpdateControllerTest, CheckShowsWhatTheServerSays) {
    const struct {
        const char* name;
        int status;
        QByteArray body;
        bool stall;
        bool notifyIfLatest;
        QString message;
        bool offered;
    } cases[] = {
        {"newer build", 200, newerManifest("1.4.0"), false, false, QStringLiteral("¡Nueva versión 1.4.0 disponible!"),
         true},
        {"latest, asked by the user", 200, R"({"version": "1.2.0", "build_number": 3})", false, true, kLatest, false},
        {"latest, at start-up", 200, R"({"version": "1.2.0", "build_number": 3})", false, false, "<none>", false},
        {"status 500", 500, newerManifest(), false, true, kLatest, false},
        {"invalid JSON", 200, "{\"build_number\": 4", false, true, kLatest, false},
        {"no answer in time", 200, newerManifest(), true, true, kLatest, false},
        {"no answer in time, at start-up", 200, newerManifest(), true, false, "<none>", false},
    };
    UpdateTiming timing = fastTiming();
    timing.checkLimit = 300ms;
    service().setTiming(timing);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Preparing an offer before the check means that a false `offered` also shows the check
        // dropping an earlier offer.
        offerUpdate();
        server.answerManifest(c.status, c.body);
        if (c.stall) server.holdManifest();
        seen.clear();
        waitForOutcome(controller->checkForUpdates(c.notifyIfLatest));
        // Done for every row, so a held answer cannot stall the next one.
        server.releaseManifest();
        EXPECT_EQ(seen, (QList<Seen>{{true, false, kChecking}, {false, false, c.message}}));
        EXPECT_EQ(controller->updateInfo().has_value(), c.offered);
    }
}

TEST_F(UpdateControllerTest, ACheckWhileOneRunsDoesNothing) {
    server.answerManifest(200, newerManifest());
    server.holdManifest();
    // The fixture may have asked for the manifest before, so the test counts the difference.
    const int requestsBefore = server.manifestRequestCount();
    QCoro::Task<> running = controller->checkForUpdates();
    ASSERT_TRUE(controller->isCheckingForUpdates());
    seen.clear();

    QCoro::Task<> second = controller->checkForUpdates(true);
    // Ready at once means the second call returned without waiting for the first.
    EXPECT_TRUE(second.isReady());
    EXPECT_TRUE(seen.isEmpty());

    server.releaseManifest();
    waitForOutcome(std::move(running));
    EXPECT_EQ(server.manifestRequestCount(), requestsBefore + 1);
    // The record was cleared after the check began, so only its end is left in it.
    EXPECT_EQ(seen, (QList<Seen>{{false, false, QStringLiteral("¡Nueva versión 1.3.0 disponible!")}}));
}

TEST_F(UpdateControllerTest, DismissingClearsTheOffer) {
    offerUpdate();
    seen.clear();
    controller->dismissUpdate();
    EXPECT_FALSE(controller->updateInfo().has_value());
    EXPECT_EQ(seen, (QList<Seen>{{false, false, "<none>"}}));
}

TEST_F(UpdateControllerTest, AnUpdateNeedsAnOfferAndOnlyOneRunsAtATime) {
    // Without an offer the call ends without a single notification.
    seen.clear();
    waitForOutcome(controller->triggerAutoUpdate());
    EXPECT_TRUE(seen.isEmpty());

    offerUpdate();
    publishInstaller(QByteArray(2 * 1024 * 1024, 'x'), {});
    seen.clear();
    QCoro::Task<> running = controller->triggerAutoUpdate();
    ASSERT_TRUE(controller->isUpdating());
    QCoro::Task<> second = controller->triggerAutoUpdate();
    EXPECT_TRUE(second.isReady());
    // The one entry is the first run's start; the second call added nothing.
    EXPECT_EQ(seen.size(), 1);

    waitForOutcome(std::move(running));
    EXPECT_EQ(server.requestCount(kInstallerRoute), 1);
    EXPECT_FALSE(controller->isUpdating());
}

} // namespace
} // namespace velmora::testing
