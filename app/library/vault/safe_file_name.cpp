/*
 * Turns names from outside into plain file names and tells whether a path stays inside a folder.
 * The cleaning half works on text alone; the boundary half compares canonical forms, so links are
 * resolved before prefixes are matched. A name is cleaned before it is joined to a folder, so it
 * brings no separator along.
 */
#include "library/vault/safe_file_name.h"

#include "platform/canonical_path.h"

namespace velmora {

namespace {

constexpr qsizetype kMaxBaseLength = 60;

bool isAsciiLetterOrDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

bool isPathSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// Names arrive from every platform, so both separators end a path part.
QString lastPathPart(const QString& name) {
    // Trailing separators go first, so "a/b/" yields "b" and not an empty part.
    qsizetype end = name.size();
    while (end > 0 && isPathSeparator(name[end - 1])) --end;
    qsizetype start = end;
    while (start > 0 && !isPathSeparator(name[start - 1])) --start;
    return name.mid(start, end - start);
}

QString cleanBase(const QString& base) {
    QString cleaned;
    cleaned.reserve(base.size());
    for (const QChar c : base) {
        const bool kept = isAsciiLetterOrDigit(c) || c == QLatin1Char('_') || c == QLatin1Char('-');
        const QChar next = kept ? c : QChar(QLatin1Char('_'));
        // Runs of "_" collapse to one, whether they were typed or replaced.
        if (next == QLatin1Char('_') && cleaned.endsWith(QLatin1Char('_'))) continue;
        cleaned.append(next);
    }
    qsizetype start = 0;
    qsizetype end = cleaned.size();
    while (start < end && cleaned[start] == QLatin1Char('_')) ++start;
    while (end > start && cleaned[end - 1] == QLatin1Char('_')) --end;
    return cleaned.mid(start, end - start);
}

QString cleanExtension(const QString& extension) {
    QString cleaned;
    for (const QChar c : extension) {
        if (isAsciiLetterOrDigit(c) || c == QLatin1Char('.')) cleaned.append(c.toLower());
    }
    return cleaned;
}

} // namespace

FileNameParts splitFileName(const QString& name) {
    const QString part = lastPathPart(name);
    const qsizetype dot = part.lastIndexOf(QLatin1Char('.'));
    // Covers both no dot (-1) and a leading one (0): ".mp3" is all base, while "a.tar.gz" splits
    // into "a.tar" and ".gz".
    if (dot <= 0) return {part, QString()};
    return {part.left(dot), part.mid(dot)};
}

QString sanitizeSafeFileName(const QString& name, const QString& fallback) {
    const FileNameParts parts = splitFileName(name);
    QString base = cleanBase(parts.base);
    if (base.isEmpty()) base = fallback;
    // The cut follows the choice of fallback, so a long fallback is shortened too; the extension
    // is not counted.
    if (base.size() > kMaxBaseLength) base.truncate(kMaxBaseLength);
    return base + cleanExtension(parts.extension);
}

VaultBoundaryError::VaultBoundaryError()
    : std::runtime_error("Acceso denegado: la ruta está fuera del límite seguro de Velmora Vault.") {}

QString resolveSafeFileInside(const QString& root, const QString& directory, const QString& name) {
    const QString cleanName = sanitizeSafeFileName(name);
    const QString folder = canonicalDirectoryPrefix(directory);
    // Resolved again after joining, because a link may already stand under that name.
    const QString target = canonicalPathForm(folder + cleanName);
    // The first test catches a link leading out of `folder`, the second a `directory` that itself
    // leads out of `root`.
    if (!target.startsWith(folder) || !target.startsWith(canonicalDirectoryPrefix(root))) throw VaultBoundaryError();
    return target;
}

std::optional<QString> entryPathInside(const QString& directory, const QString& path) {
    // The prefix ends in a separator, so "/v" is not inside "/v": its form lacks the final "/".
    const QString boundary = canonicalDirectoryPrefix(directory);
    const QString form = canonicalEntryForm(path);
    if (!form.startsWith(boundary)) return std::nullopt;
    return form;
}

} // namespace velmora
