#pragma once

#include <QColor>

namespace velmora::theme {

// The page colour, needed by native code before QML has drawn anything.
inline const QColor kScaffoldBackground = QColor::fromRgba(0xFF080A10);

} // namespace velmora::theme
