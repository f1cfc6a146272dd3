/*
 * Turns a manifest's JSON into an update offer and decides whether it is newer than this build.
 * Version, build number, notes and addresses are first brought to text and taken from there. A
 * body of the wrong shape gives none, whereas a missing key falls back to a default.
 */
#include "update/update_manifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <algorithm>

#include "update/app_version.h"
#include "core/json_text.h"

namespace velmora {

namespace {

// Surrounding blanks are allowed; empty text, trailing characters as in "3b" and values beyond 64
// bits give none, which the callers turn into a default.
std::optional<qint64> decimalInteger(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

// The text form of any JSON value; none for a missing or null one.
std::optional<QString> textOf(const QJsonValue& value) {
    if (value.isArray()) return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isObject()) return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    return jsonScalarText(value);
}

QString installerAddress(const QJsonObject& downloadUrls, const QString& serverUrl) {
    if (auto installer = textOf(downloadUrls.value(QLatin1String("windows_installer")))) return *installer;
    if (auto zip = textOf(downloadUrls.value(QLatin1String("windows_zip")))) return *zip;
    return serverUrl + QStringLiteral("/Velmora-Instalador.exe");
}

} // namespace

int compareWithAppVersion(const QString& version) {
    const QStringList theirs = version.split(QLatin1Char('.'));
    const QStringList ours = kAppVersion.split(QLatin1Char('.'));
    const qsizetype shared = std::min(theirs.size(), ours.size());
    for (qsizetype i = 0; i < shared; ++i) {
        const qint64 their = decimalInteger(theirs[i]).value_or(0);
        const qint64 our = decimalInteger(ours[i]).value_or(0);
        if (their != our) return their > our ? 1 : -1;
    }
    if (theirs.size() == ours.size()) return 0;
    return theirs.size() > ours.size() ? 1 : -1;
}

std::optional<AppUpdateInfo> parseUpdateManifest(const QByteArray& body, const QString& serverUrl) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) return std::nullopt;
    const QJsonObject manifest = document.object();
    const QJsonValue downloadUrls = manifest.value(QLatin1String("download_urls"));
    // A missing or null value passes here; toObject() then yields an empty object, and
    // installerAddress falls through to the server's own file.
    if (!downloadUrls.isUndefined() && !downloadUrls.isNull() && !downloadUrls.isObject()) return std::nullopt;

    const QString version = textOf(manifest.value(QLatin1String("version"))).value_or(QStringLiteral("1.0.0"));
    const std::optional<QString> buildText = textOf(manifest.value(QLatin1String("build_number")));
    const qint64 build = (buildText ? decimalInteger(*buildText) : std::nullopt).value_or(1);

    AppUpdateInfo info;
    info.version = version;
    info.releaseNotes = textOf(manifest.value(QLatin1String("release_notes")))
                            .value_or(QStringLiteral("Mejoras y correcciones generales."));
    info.downloadUrl = installerAddress(downloadUrls.toObject(), serverUrl);
    // With this build at 3, build 4 is an update even as version "1.0.0", build 3 only with a
    // version above "1.2.0", and build 2 not even as "9.0.0". A missing build number counts as 1
    // and so offers nothing.
    info.hasUpdate = build > kAppBuildNumber || (build == kAppBuildNumber && compareWithAppVersion(version) == 1);
    return info;
}

} // namespace velmora
