#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

#include "records/track.h"

namespace velmora::desktop {

// A command-line argument as an address: a path (relative to the directory the
// program was started in) or an address with a scheme, as file managers pass them.
QUrl addressFromArgument(const QString& argument, const QString& workingDirectory);

// The record played for an opened address: a media file becomes a device
// record, as a folder scan would make it; a YouTube watch address becomes a
// stream. Anything else gives no record and the reason.
struct OpenedMedia {
    std::optional<Track> track;
    QString problem;
};
OpenedMedia openedMedia(const QUrl& address);

} // namespace velmora::desktop

namespace velmora::desktop {

// The media named on the command line, in order: each argument that is not
// media is reported on the error stream and left out.
struct CommandLineMedia {
    QList<QUrl> addresses;
    QList<Track> tracks;
};
CommandLineMedia commandLineMedia(const QStringList& arguments, const QString& workingDirectory);

} // namespace velmora::desktop
