#pragma once

#include <QString>

namespace velmora {

// This build's own release, against which published updates are judged.
inline const QString kAppVersion = QStringLiteral("1.2.0");
inline constexpr int kAppBuildNumber = 3;

} // namespace velmora
