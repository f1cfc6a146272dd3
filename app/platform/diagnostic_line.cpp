/*
 * Writes the text as UTF-8 with its newline in one call, then flushes.
 */
#include "platform/diagnostic_line.h"

#include <cstdio>

namespace velmora {

void writeDiagnosticLine(const QString& line) {
    const QByteArray text = line.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

} // namespace velmora
