/*
 * Lists the folder's pictures once, then searches that list for each accepted name in turn.
 */
#include "library/tags/folder_cover.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace velmora {

std::optional<QString> folderCoverIn(const QString& folder) {
    static const QStringList names = {QStringLiteral("cover"), QStringLiteral("folder"), QStringLiteral("front"),
                                      QStringLiteral("albumart")};
    static const QStringList extensions = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    // Name filters match in any case unless asked otherwise.
    const QFileInfoList pictures = QDir(folder).entryInfoList(
        {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")}, QDir::Files | QDir::Hidden,
        QDir::Name);
    // Names form the outer loop so that their order decides, not the files': with "albumart.jpg"
    // and "Folder.png" present, "Folder.png" is returned.
    for (const QString& name : names) {
        for (const QFileInfo& picture : pictures) {
            // The complete base name runs to the last dot, so "cover.old.jpg" gives "cover.old"
            // and does not match.
            if (picture.completeBaseName().compare(name, Qt::CaseInsensitive) == 0 &&
                extensions.contains(picture.suffix(), Qt::CaseInsensitive))
                return QDir::toNativeSeparators(picture.absoluteFilePath());
        }
    }
    return std::nullopt;
}

} // namespace velmora
