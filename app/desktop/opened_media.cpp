/*
 * Decides what can be played from a file or address and gives either a track or the reason it was
 * skipped. commandLineMedia turns each argument into an address with addressFromArgument and
 * passes it to openedMedia, which picks mediaFile or youtubeStream by the scheme. Media-control
 * clients come in through openedMedia too.
 */
#include "desktop/opened_media.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrlQuery>

#include "library/device/device_track.h"
#include "youtube/youtube_result_track.h"
#include "youtube/youtube_settings.h"

namespace velmora::desktop {
namespace {

OpenedMedia skipped(QString problem) { return OpenedMedia{std::nullopt, std::move(problem)}; }

OpenedMedia mediaFile(const QString& path) {
    const QFileInfo file(path);
    // Also refuses directories, with the same message.
    if (!file.isFile()) return skipped(QStringLiteral("no such file"));
    if (!isSupportedMediaFile(path)) return skipped(QStringLiteral("not an audio or video file"));
    const QString stored = storedFilePath(path);
    return OpenedMedia{trackFromMediaFile(path, stored, TrackSource::Device, file.size()), {}};
}

// The video id of a watch address (youtube.com/watch?v=…, youtu.be/…), or empty.
QString youtubeVideoId(const QUrl& address) {
    static const QRegularExpression videoId(QStringLiteral("^[A-Za-z0-9_-]{11}$"));
    const QString host = address.host().toLower();
    QString id;
    if (host == QLatin1String("youtu.be"))
        id = address.path().mid(1);
    else if ((host == QLatin1String("youtube.com") || host.endsWith(QLatin1String(".youtube.com"))) &&
             address.path() == QLatin1String("/watch"))
        id = QUrlQuery(address).queryItemValue(QStringLiteral("v"));
    // Checks the id from either form, so "youtu.be/a/b" or a missing "v" gives an empty string,
    // which youtubeStream refuses.
    return videoId.match(id).hasMatch() ? id : QString();
}

OpenedMedia youtubeStream(const QUrl& address) {
    const QString id = youtubeVideoId(address);
    if (id.isEmpty()) return skipped(QStringLiteral("only YouTube video addresses play from the web"));
    const YouTubeSettings settings = YouTubeSettings::fromEnvironment();
    // Nothing is looked up here, so title and artist are those of default-built fields.
    const TrackFields unknown;
    return OpenedMedia{
        youtubeResultTrack(id, unknown.title, unknown.artist, 0, thumbnailAddress(settings.primaryImageHost, id)), {}};
}

} // namespace

QUrl addressFromArgument(const QString& argument, const QString& workingDirectory) {
    return QUrl::fromUserInput(argument, workingDirectory, QUrl::AssumeLocalFile);
}

OpenedMedia openedMedia(const QUrl& address) {
    if (address.isLocalFile()) return mediaFile(address.toLocalFile());
    const QString scheme = address.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return youtubeStream(address);
    return skipped(QStringLiteral("not a file or web address"));
}

} // namespace velmora::desktop

namespace velmora::desktop {

CommandLineMedia commandLineMedia(const QStringList& arguments, const QString& workingDirectory) {
    CommandLineMedia media;
    QTextStream err(stderr);
    for (const QString& argument : arguments) {
        const QUrl address = addressFromArgument(argument, workingDirectory);
        OpenedMedia opened = openedMedia(address);
        if (!opened.track) {
            // endl flushes, so each skipped argument is reported at once.
            err << "velmora: skipped " << argument << ": " << opened.problem << Qt::endl;
            continue;
        }
        // Both lists grow together: the address and the track at the same index belong to one
        // argument.
        media.addresses << address;
        media.tracks << *opened.track;
    }
    return media;
}

} // namespace velmora::desktop
