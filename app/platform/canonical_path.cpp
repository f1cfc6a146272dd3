#include "platform/canonical_path.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

namespace velmora {

namespace {

// A longer chain of links than this is a loop; the system refuses to open
// such a path anyway, so its lexical form is as good as any.
constexpr int kLinkLimit = 40;

// The real form of an existing path; empty when it does not exist.
QString existingRealPath(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : QString();
}

// `path` is absolute and uses "/"; the result is free of links as far as
// the file system allows. A path that does not exist is resolved through its
// deepest existing ancestor, its remaining parts added as written.
QString resolvedPath(const QString& path, int linksFollowed) {
    // The ancestors one folder up at a time, path.left(ends[i]), down to the
    // one whose parent is a root ("/" or "C:/"), which needs no resolving.
    QList<qsizetype> ends{path.size()};
    bool reachesRoot = false;
    for (;;) {
        const qsizetype cut = path.lastIndexOf(QLatin1Char('/'), ends.last() - 1);
        if (cut < 0) break;
        const QStringView parent = QStringView(path).left(cut);
        if (parent.isEmpty() || parent.endsWith(QLatin1Char(':'))) {
            reachesRoot = true;
            break;
        }
        ends.append(cut);
    }

    // An ancestor exists only if every shorter one does, so the deepest
    // existing one is found by halving: a few file system calls, however
    // many parts a hostile name has.
    qsizetype firstExisting = ends.size(); // none
    QString real;
    for (qsizetype low = 0, high = ends.size(); low < high;) {
        const qsizetype middle = (low + high) / 2;
        const QString found = existingRealPath(path.left(ends[middle]));
        if (found.isEmpty()) {
            low = middle + 1;
        } else {
            firstExisting = high = middle;
            real = found;
        }
    }
    if (firstExisting == 0) return real;

    // The deepest missing ancestor; nothing below it can exist or be a link.
    const qsizetype missing = firstExisting - 1;
    const QString rest = path.mid(ends[missing]);
    const QFileInfo missingInfo(path.left(ends[missing]));
    // A dangling link still decides where a write through it would land.
    if (missingInfo.isSymLink() && linksFollowed < kLinkLimit) {
        const QString target = resolvedPath(QDir::fromNativeSeparators(missingInfo.symLinkTarget()), linksFollowed + 1);
        return rest.isEmpty() ? target : QDir::cleanPath(target + rest);
    }
    // Parts after a real folder are added to it, so a ".." steps out of the
    // real folder, as the system would, and not out of a link's name.
    if (firstExisting < ends.size()) return QDir::cleanPath(real + path.mid(ends[firstExisting]));
    // Nothing of it exists: it stands as written.
    return reachesRoot || missing > 0 ? QDir::cleanPath(path) : path;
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
