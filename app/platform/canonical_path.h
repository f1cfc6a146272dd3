#pragma once

#include <QString>

namespace velmora {

// The one spelling of a path that boundary checks compare: absolute, with no
// "." or ".." parts, every symbolic link resolved, in the platform's own
// separator, and lower case on Windows, whose file systems ignore case.
// Resolving links is what makes a link inside a folder that points elsewhere
// count as elsewhere. A path that does not exist yet is resolved through its
// nearest existing ancestor. Touches the file system: keep it off the UI thread.
QString canonicalPathForm(const QString& path);

// The canonical form of the folder holding `path`, joined with the last part
// of `path` as written: when that part is a link, the form names the link
// itself and not what it points to. Touches the file system.
QString canonicalEntryForm(const QString& path);

// The canonical form of a directory ending in exactly one separator, so that
// a prefix test cannot take a sibling such as "vault2" for a child of "vault".
QString canonicalDirectoryPrefix(const QString& directory);

} // namespace velmora
