#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace velmora::testing {

// The seed of the run and its last actions, for the report of a failure, and
// printed by the process itself when it dies of a signal or a sanitizer's
// finding, so that `scripts/monkey SEED` can replay the run.
class ActionLog {
public:
    static constexpr int kKept = 30;

    explicit ActionLog(std::uint32_t seed);
    ~ActionLog();

    void record(int number, const QString& action);
    // "seed N" and the last actions, oldest first.
    QString report() const;

private:
    // Fixed-size text, cheap to keep after every one of thousands of actions.
    struct Entry {
        std::array<char, 240> text{};
    };
    static void printFromDyingProcess();

    std::uint32_t m_seed;
    std::array<Entry, kKept> m_entries{};
    int m_recorded = 0;
};

} // namespace velmora::testing
