/*
 * Composes per-user folder paths as text, without creating the folders.
 */
#include "platform/app_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace velmora {

namespace {
const QString kCompanyName = QStringLiteral("Velmora");
const QString kProductName = QStringLiteral("velmora");
} // namespace

QString applicationSupportDirectory() {
    // The generic location carries no application name, so the two constants alone decide the
    // subfolders.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::cleanPath(base + QLatin1Char('/') + kCompanyName + QLatin1Char('/') + kProductName);
}

QString defaultMusicFolder() {
    const QString profile = qEnvironmentVariable("USERPROFILE");
    // A variable set to nothing is treated like an unset one.
    if (!profile.isEmpty()) return QDir(profile).filePath(QStringLiteral("Music"));
    return QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
}

} // namespace velmora
