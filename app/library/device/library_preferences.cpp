/*
 * Keeps one switch in an ini file: load starts from the default and a stored value can only turn
 * it off, while save swaps in a complete new file.
 */
#include "library/device/library_preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/ini_text.h"

namespace velmora {

namespace {

const QString kReadFileTags = QStringLiteral("velmora_read_file_tags");

} // namespace

QString LibraryPreferences::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Velmora/velmora_library.ini");
}

LibraryPreferences LibraryPreferences::load(const QString& filePath) {
    LibraryPreferences preferences;
    QFile file(filePath);
    // A file that does not open reads as empty text, and at most 64 KiB of one that does is looked
    // at.
    const QHash<QString, IniValue> stored =
        readIniGeneralSection(file.open(QIODevice::ReadOnly) ? file.read(64 * 1024) : QByteArray());
    const IniValue readTags = stored.value(kReadFileTags);
    if (readTags && *readTags == QLatin1String("false")) preferences.readFileTags = false;
    return preferences;
}

bool LibraryPreferences::save(const QString& filePath) const {
    // QSaveFile does not create folders, so the path has to exist before open.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QSaveFile file(filePath);
    const QByteArray text =
        writeIniGeneralSection({{kReadFileTags, readFileTags ? QStringLiteral("true") : QStringLiteral("false")}});
    // Nothing replaces the old file until commit; a failure earlier in the chain leaves it as it
    // was.
    return file.open(QIODevice::WriteOnly) && file.write(text) != -1 && file.commit();
}

} // namespace velmora
