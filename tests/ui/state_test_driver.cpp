#include "state_test_driver.h"

#include <sqlite3.h>

#include "platform/app_paths.h"
#include "controller/app_scope.h"
#include "support/controller_fixture.h"

namespace velmora::testing {

bool StateTestDriver::startupFinished() const {
    const AppController* controller = AppScope::instance()->controller();
    return controller && ControllerTestAccess::startupFinished(*controller);
}

void StateTestDriver::fillLibrary(int count) {
    AppController* controller = AppScope::instance()->controller();
    QList<Track> tracks;
    tracks.reserve(count);
    for (int i = 0; i < count; ++i)
        tracks.append(Track(TrackFields{.id = QStringLiteral("device_%1").arg(i), .source = TrackSource::device}));
    ControllerTestAccess::setLibrary(*controller, std::move(tracks));
    controller->notifyListeners();
}

void StateTestDriver::reportPosition(int milliseconds) {
    MediaPlayer* player = AppScope::instance()->controller()->player();
    Q_EMIT player->positionChanged(MediaPlayer::Position(milliseconds));
}

void StateTestDriver::setPlaylistStoreBroken(bool broken) {
    const QByteArray file = (applicationSupportDirectory() + QStringLiteral("/velmora_db/velmora_library.db")).toUtf8();
    sqlite3* database = nullptr;
    if (sqlite3_open(file.constData(), &database) == SQLITE_OK)
        sqlite3_exec(database,
                     broken ? "ALTER TABLE playlists RENAME TO playlists_away"
                            : "ALTER TABLE playlists_away RENAME TO playlists",
                     nullptr, nullptr, nullptr);
    sqlite3_close(database);
}

} // namespace velmora::testing
