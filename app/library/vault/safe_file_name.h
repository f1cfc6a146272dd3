#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace velmora {

// A name split the way the vault cleans it: the extension runs from the last
// "." of the last path part, dot included, unless that dot starts the part.
struct FileNameParts {
    QString base;
    QString extension;
};
FileNameParts splitFileName(const QString& name);

// A file name that is safe in any folder on any platform: the base keeps only
// ASCII letters, digits, "_" and "-" (anything else becomes one "_", with no
// "_" at either end) and at most 60 characters, and the extension keeps only
// ASCII letters, digits and dots, in lower case. A base with nothing left is
// replaced by `fallback` as given.
QString sanitizeSafeFileName(const QString& name, const QString& fallback = QStringLiteral("track"));

// A write or deletion would have left the folder it was meant for.
class VaultBoundaryError : public std::runtime_error {
public:
    VaultBoundaryError();
};

// The canonical path of `name`, cleaned, inside `directory`; throws
// VaultBoundaryError when it would lie outside `directory` (a link pointing
// out of the folder) or outside `root`, the folder that bounds every write
// (`directory` itself may be a link to elsewhere). Neither creates nor tests
// the file. Touches the file system.
QString resolveSafeFileInside(const QString& root, const QString& directory, const QString& name);

// The canonical entry form of `path` (a link there named as the link) when
// it lies inside `directory`, else nothing. Touches the file system.
std::optional<QString> entryPathInside(const QString& directory, const QString& path);

} // namespace velmora
