#pragma once

namespace velmora {

// How the program ends itself (an update does, once its installer runs): by
// leaving the loop that drives it. Without a way out set, that is Qt's own
// event loop; a host that drives Qt from a message loop of its own (the
// Windows host) sets its way out while its view exists, since Qt's exit
// does nothing when no exec() runs.
using ProgramExitFunction = void (*)(int exitCode);

// Null puts Qt's own event loop back.
void setProgramExit(ProgramExitFunction exit);
void exitProgram(int exitCode);

} // namespace velmora
