#pragma once

#include <QStringList>

namespace velmora::desktop {

// The MIME types of the audio and video files the library takes in; the
// desktop entry announces the same list to file managers.
QStringList supportedMimeTypes();

// The address schemes a file can be opened from.
QStringList supportedUriSchemes();

} // namespace velmora::desktop
