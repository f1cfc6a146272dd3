/*
 * Runs the random listener against the started program for a set number of actions, checking after
 * each one that nothing is broken and, at the end, the files left behind. Seed, number of actions
 * and stall limit come from the environment. The world and the listener share one random engine,
 * so both depend on the seed.
 */
#include <QDateTime>
#include <QDir>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "action_log.h"
#include "controller/app_controller.h"
#include "journey/journey_harness.h"
#include "library/vault/vault_storage_service.h"
#include "monkey_world.h"
#include "program_checks.h"
#include "random_listener.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;

// VELMORA_MONKEY_SEED: a number, or "clock" for one taken from the clock.
std::uint32_t seedOfRun() {
    const QString asked = qEnvironmentVariable("VELMORA_MONKEY_SEED", QStringLiteral("clock"));
    bool isNumber = false;
    const std::uint32_t seed = asked.toUInt(&isNumber);
    // Text that is not a number, or one too large for 32 bits, also falls back to the clock. The
    // remainder keeps that value within 32 bits.
    return isNumber ? seed : std::uint32_t(QDateTime::currentMSecsSinceEpoch() % 1'000'000'007);
}

// Unset, unreadable, zero and negative values all give 3000.
int actionsOfRun() { return qEnvironmentVariableIntValue("VELMORA_MONKEY_ACTIONS") > 0
                                ? qEnvironmentVariableIntValue("VELMORA_MONKEY_ACTIONS")
                                : 3000; }

// The sanitized build runs several times slower; the limit scales with it.
std::chrono::milliseconds stallLimit() {
    const int asked = qEnvironmentVariableIntValue("VELMORA_MONKEY_STALL_LIMIT_MS");
    return std::chrono::milliseconds(asked > 0 ? asked : 250);
}

TEST(RandomListener, ThousandsOfUnplannedActionsLeaveTheProgramWhole) {
    const std::uint32_t seed = seedOfRun();
    const int actions = actionsOfRun();
    // Printed and flushed before the program starts, so the seed is known even if the run crashes.
    std::printf("random listener: seed %u, %d actions\n", seed, actions);
    std::fflush(stdout);
    std::mt19937 random(seed);
    const QDir run(qEnvironmentVariable("VELMORA_JOURNEY_HOME"));
    MonkeyWorld world(run, random);
    // A fatal failure inside the constructor does not end this test by itself.
    if (::testing::Test::HasFatalFailure()) return;

    JourneyHarness& app = JourneyHarness::start();
    ASSERT_TRUE(app.waitForStartUp());
    VaultStorageService::instance().setPickers(world.pickers());

    ActionLog log(seed);
    ProgramChecks checks(app.window(), app.controller(), stallLimit());
    RandomListener listener(app.window(), world, random);
    for (int number = 1; number <= actions; ++number) {
        checks.beforeAction();
        const RandomListener::Action action = listener.act();
        // Recorded before the checks, so the report of a failure includes the action that led to
        // it.
        log.record(number, action.description);
        const QStringList broken = checks.afterAction(action);
        ASSERT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString() << "\n"
                                      << log.report().toStdString();
    }
    const QStringList broken = checks.atEnd(run.filePath(QStringLiteral("data")));
    // Does not stop the test, so the screenshot is still taken when a check fails.
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString() << "\n"
                                  << log.report().toStdString();
    app.screenshot(QStringLiteral("monkey_end_%1").arg(seed));
}

} // namespace
} // namespace velmora::testing
