/*
 * Keeps the list of registered cases and runs them in order of registration, printing one result
 * line for each. The exit code is 1 if at least one case failed.
 */
#include "test_runner.h"

#include <cstdio>
#include <exception>

namespace velmora::test {
namespace {

struct Case {
    const char* name;
    void (*body)();
};

// Function-local so that registration from other files' static initialisers finds it built.
std::vector<Case>& cases() {
    static std::vector<Case> all;
    return all;
}

// Set to zero before each case, so a case may record several failures yet counts once in the
// total.
int failuresInCase = 0;

} // namespace

void registerCase(const char* name, void (*body)()) { cases().push_back({name, body}); }

void recordFailure(const char* file, int line, const std::string& message) {
    ++failuresInCase;
    std::printf("  %s:%d: %s\n", file, line, message.c_str());
}

} // namespace velmora::test

int main() {
    using namespace velmora::test;
    int failedCases = 0;
    for (const Case& testCase : cases()) {
        failuresInCase = 0;
        try {
            // RequirementFailed is swallowed below because REQUIRE has recorded the failure before
            // throwing.
            testCase.body();
        } catch (const RequirementFailed&) {
        } catch (const std::exception& error) {
            // The place reported is this line, not where the exception was thrown.
            recordFailure(__FILE__, __LINE__, std::string("unexpected exception: ") + error.what());
        }
        std::printf("%s %s\n", failuresInCase == 0 ? "[  OK  ]" : "[FAILED]", testCase.name);
        // Flushed after each case, so earlier results survive if a later case crashes.
        std::fflush(stdout);
        if (failuresInCase > 0) ++failedCases;
    }
    std::printf("%zu cases, %d failed\n", cases().size(), failedCases);
    return failedCases == 0 ? 0 : 1;
}
