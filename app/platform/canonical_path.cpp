#include "platform/canonical_path.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

namespace {

// A longer chain of links than this is a loop; the system refuses to open
// such a path anyway, so its lexical form is as good as any.
constexpr int kLinkLimit = 40;

// `path` is absolute and uses "/"; the result is free of links as far as
// the file system allows.
QString resolvedPath(const QString& path, int linksFollowed) {
    const QFileInfo info(path);
    if (info.exists()) {
        const QString real = info.canonicalFilePath();
        if (!real.isEmpty()) return real;
    }
    // A dangling link still decides where a write through it would land.
    if (info.isSymLink() && linksFollowed < kLinkLimit)
        return resolvedPath(QDir::fromNativeSeparators(info.symLinkTarget()), linksFollowed + 1);

    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    if (cut < 0) return path;
    const QString parent = path.left(cut);
    const QString name = path.mid(cut + 1);
    if (parent.isEmpty() || parent.endsWith(QLatin1Char(':'))) {
        // The parent is a root ("/" or "C:/"), which needs no resolving.
        return QDir::cleanPath(path.left(cut + 1) + name);
    }
    // The parent is resolved first, so a ".." here steps out of the real
    // folder, as the system would, and not out of the link's name.
    const QString realParent = resolvedPath(parent, linksFollowed);
    if (name.isEmpty() || name == QLatin1String(".")) return realParent;
    if (name == QLatin1String("..")) return QDir::cleanPath(realParent + QLatin1String("/.."));
    return QDir::cleanPath(realParent + QLatin1Char('/') + name);
}

QString absoluteSlashedPath(const QString& path) {
    QString absolute = QDir::fromNativeSeparators(path);
    if (QDir::isRelativePath(absolute)) absolute = QDir::currentPath() + QLatin1Char('/') + absolute;
    return absolute;
}

QString platformForm(const QString& slashedPath) {
    const QString form = QDir::toNativeSeparators(slashedPath);
#ifdef Q_OS_WIN
    return form.toLower();
#else
    return form;
#endif
}

} // namespace

QString canonicalPathForm(const QString& path) { return platformForm(resolvedPath(absoluteSlashedPath(path), 0)); }

QString canonicalEntryForm(const QString& path) {
    const QString absolute = absoluteSlashedPath(path);
    const qsizetype cut = absolute.lastIndexOf(QLatin1Char('/'));
    const QString name = absolute.mid(cut + 1);
    // These name a folder, never an entry of one.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return canonicalPathForm(path);
    const QString parent = absolute.left(cut);
    const QString folder =
        parent.isEmpty() || parent.endsWith(QLatin1Char(':')) ? absolute.left(cut + 1) : resolvedPath(parent, 0);
    return platformForm(QDir::cleanPath(folder + QLatin1Char('/') + name));
}

QString canonicalDirectoryPrefix(const QString& directory) {
    QString form = canonicalPathForm(directory);
    if (!form.endsWith(QDir::separator())) form += QDir::separator();
    return form;
}

} // namespace velmora
