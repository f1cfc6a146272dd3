/*
 * Keeps the latest actions of a run in a ring of fixed-size entries and writes them to standard
 * error when the process dies. A signal handler and the sanitizer's callback receive no object, so
 * the constructor leaves the log in a file-wide pointer that both read to reach report().
 */
#include "action_log.h"

#include <QStringList>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// Sanitizers call this back before they end a process; absent without them.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace velmora::testing {

namespace {

ActionLog* dyingLog = nullptr;

void writeText(const char* text) {
    const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

void onFatalSignal(int signal) {
    writeText("\nthe program died of a signal\n");
    if (dyingLog) {
        const QByteArray report = dyingLog->report().toUtf8();
        writeText(report.constData());
    }
    // With the default action back in place, raising the signal again ends the process with its
    // real cause instead of returning here.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

ActionLog::ActionLog(std::uint32_t seed) : m_seed(seed) {
    dyingLog = this;
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, onFatalSignal);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(&ActionLog::printFromDyingProcess);
}

ActionLog::~ActionLog() { dyingLog = nullptr; }

void ActionLog::record(int number, const QString& action) {
    // The slot wraps around: with 30 kept, the 31st action overwrites slot 0, the oldest.
    Entry& entry = m_entries[m_recorded % kKept];
    std::snprintf(entry.text.data(), entry.text.size(), "%5d  %s", number, action.left(200).toUtf8().constData());
    ++m_recorded;
}

QString ActionLog::report() const {
    QStringList lines{QStringLiteral("random listener: seed %1, replay with: scripts/monkey %1 %2")
                          .arg(m_seed)
                          .arg(m_recorded),
                      QStringLiteral("its last actions:")};
    // After 32 actions this reads slots 2 to 29, then 0 and 1.
    for (int back = std::min(m_recorded, kKept); back > 0; --back)
        lines.append(QString::fromUtf8(m_entries[(m_recorded - back) % kKept].text.data()));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void ActionLog::printFromDyingProcess() {
    if (dyingLog) writeText(dyingLog->report().toUtf8().constData());
}

} // namespace velmora::testing
