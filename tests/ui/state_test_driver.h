#pragma once

#include <QObject>
#include <QString>

namespace velmora::testing {

// What a QML test cannot arrange through the screens' own operations: a long
// library, an engine position report, a library file that refuses a write.
class StateTestDriver : public QObject {
    Q_OBJECT
public:
    // Whether the root view controller has finished starting (the library
    // load among it), so that nothing the test arranges is replaced by it.
    Q_INVOKABLE bool startupFinished() const;
    // Puts this many tracks in the root view controller's library.
    Q_INVOKABLE void fillLibrary(int count);
    // The engine reports a new playback position.
    Q_INVOKABLE void reportPosition(int milliseconds);
    // Moves the playlists table away behind the database service's back, so
    // playlist writes fail, or puts it back.
    Q_INVOKABLE void setPlaylistStoreBroken(bool broken);
};

} // namespace velmora::testing
