#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace velmora::desktop {

// Asks the yt-dlp program for its version once. When it is missing, too old
// or broken to answer, or a release from more than a year before `today`, says
// so in one line on the error stream, with how to get a current one: the
// library plays as before, only YouTube search and streams fail. Says nothing
// when it is current.
QCoro::Task<> reportUnusableVideoServiceProgram(QDate today = QDate::currentDate());

// The release date yt-dlp's version names (YYYY.MM.DD, perhaps followed by
// more parts), or nothing for a version of another form.
std::optional<QDate> videoServiceProgramReleaseDate(const QString& version);

} // namespace velmora::desktop
