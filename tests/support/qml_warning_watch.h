#pragma once

#include <QString>
#include <QStringList>

namespace velmora::testing {

// Collects the warnings the QML engine logs (a TypeError, a ReferenceError, a
// binding loop, a property read from null, a file that fails to load) while
// every message still reaches the log as before.
namespace QmlWarningWatch {

// Starts collecting for the rest of the process; later calls do nothing.
void begin();
// The warnings logged since collecting began or since the last take().
QStringList take();
// Whether a logged warning comes from QML rather than from C++ code.
bool isQmlWarning(const QString& message, const char* sourceFile);

} // namespace QmlWarningWatch

} // namespace velmora::testing
