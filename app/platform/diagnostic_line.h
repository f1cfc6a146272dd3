#pragma once

#include <QString>

namespace velmora {

// One line on the program's standard output, visible when it was started from
// a console. Flushed at once, so lines keep their order with other output.
void writeDiagnosticLine(const QString& line);

} // namespace velmora
