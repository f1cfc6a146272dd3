#pragma once

#include <QString>

#include <optional>

namespace velmora {

// The picture a folder holds for its album: "cover", "folder", "front" or
// "albumart" with ".jpg", ".jpeg" or ".png", in any case, in that order of
// preference. Blocks on the disk: call it off the UI thread.
std::optional<QString> folderCoverIn(const QString& folder);

} // namespace velmora
