/*
 * Ends the program through the registered function, or else through Qt.
 */
#include "platform/program_exit.h"

#include <QCoreApplication>

#include <atomic>

namespace velmora {

namespace {

std::atomic<ProgramExitFunction> hostExit{nullptr};

} // namespace

void setProgramExit(ProgramExitFunction exit) { hostExit = exit; }

void exitProgram(int exitCode) {
    // Read once, so a change from another thread cannot put a null between test and call.
    if (const ProgramExitFunction exit = hostExit)
        exit(exitCode);
    else
        QCoreApplication::exit(exitCode);
}

} // namespace velmora
