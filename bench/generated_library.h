#pragma once

#include <QList>
#include <QString>

#include "records/track.h"

namespace velmora::bench {

// A library of `count` tracks that looks like a real one: device and vault
// tracks with titles, artists and albums drawn from a word list, some with
// covers and favourites, added over two years. The same count gives the same library.
QList<Track> makeLibrary(int count);

// Writes the tracks into the library file in one transaction; the file must
// already hold the library's tables. Ends the program when it cannot.
void storeLibrary(const QString& file, const QList<Track>& tracks);

} // namespace velmora::bench
