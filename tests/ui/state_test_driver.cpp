/*
 * Puts the root controller, its scripted engine and the stored library into the states a QML test
 * asks for. State setters turn QML values into records, write them through ControllerTestAccess
 * and then notify the controller's listeners. The report methods speak for the engine instead, and
 * the store methods change the database itself. Whatever goes through rootController() needs a
 * live controller, so a test waits for startupFinished() first. Files made here live in one
 * temporary folder that goes away with the driver.
 */
#include "state_test_driver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <sqlite3.h>

#include "controller/app_scope.h"
#include "controller/qml_values.h"
#include "fakes/fake_media_player.h"
#include "fakes/fake_device_pickers.h"
#include "library/vault/vault_storage_service.h"
#include "platform/app_paths.h"
#include "support/controller_fixture.h"

namespace velmora::testing {
namespace {

// Dereferences without a check, so the controller must exist by now; startupFinished() and
// startUpSettled() do their own lookup because they may be asked earlier.
AppController& rootController() { return *AppScope::instance()->controller(); }

// The QML tests run the root view on the scripted engine.
FakeMediaPlayer& fakePlayer() { return *qobject_cast<FakeMediaPlayer*>(rootController().player()); }

// Keeps a missing key apart from an empty text: {"error": ""} gives an optional holding "", while
// {} gives nullopt.
std::optional<QString> optionalText(const QVariantMap& fields, const QString& key) {
    return fields.contains(key) ? std::optional<QString>(fields.value(key).toString()) : std::nullopt;
}

} // namespace

bool StateTestDriver::startupFinished() const {
    const AppController* controller = AppScope::instance()->controller();
    // Answers false while there is no controller yet, so a test can poll this from the beginning.
    return controller && ControllerTestAccess::startupFinished(*controller);
}

bool StateTestDriver::startUpSettled() const {
    const AppController* controller = AppScope::instance()->controller();
    return controller && ControllerTestAccess::startUpSettled(*controller);
}

void StateTestDriver::fillLibrary(int count) {
    QList<Track> tracks;
    tracks.reserve(count);
    // A count of 3 gives device_0, device_1 and device_2. The ids are distinct within the list but
    // the same on each call, and the fields not named here keep their defaults.
    for (int i = 0; i < count; ++i)
        tracks.append(Track(TrackFields{.id = QStringLiteral("device_%1").arg(i), .source = TrackSource::Device}));
    ControllerTestAccess::setLibrary(rootController(), std::move(tracks));
    // Comes after the new list is in place, so listeners that read the controller during the
    // notification find it there.
    rootController().notifyListeners();
}

void StateTestDriver::reportPosition(int milliseconds) {
    MediaPlayer* player = rootController().player();
    // Emits the signal on the player's behalf: its listeners hear 1500 as a position of 1.5
    // seconds though nothing was played or sought.
    Q_EMIT player->positionChanged(MediaPlayer::Position(milliseconds));
}

void StateTestDriver::reportDuration(int milliseconds) {
    Q_EMIT rootController().player()->durationChanged(MediaPlayer::Position(milliseconds));
}

void StateTestDriver::reportBuffering(bool buffering) { Q_EMIT rootController().player()->bufferingChanged(buffering); }

void StateTestDriver::passSleepTimerSeconds(int seconds) {
    // The ticks run back to back with no event loop between them, so 90 seconds pass within one
    // call; zero or less does nothing.
    for (int i = 0; i < seconds; ++i) ControllerTestAccess::sleepTimerTick(rootController());
}

// Needs the player to be a FakeMediaPlayer, as do the two methods below, because they call the
// fake itself instead of emitting a signal of the MediaPlayer base.
void StateTestDriver::reportPlaying(bool playing) { fakePlayer().reportPlaying(playing); }

void StateTestDriver::holdPlayerCommands(const QString& prefix) { fakePlayer().hold(prefix); }

void StateTestDriver::releasePlayerCommands() { fakePlayer().releaseHeld(); }

// Runs one statement on the library file behind the database service's back.
static void runOnLibraryFile(const char* statement) {
    // Must be the file the database service has open. SQLite creates a missing file when it opens
    // one, so another path would leave the real library untouched.
    const QByteArray file = (applicationSupportDirectory() + QStringLiteral("/velmora_db/velmora_library.db")).toUtf8();
    sqlite3* database = nullptr;
    if (sqlite3_open(file.constData(), &database) == SQLITE_OK) sqlite3_exec(database, statement, nullptr, nullptr, nullptr);
    // Runs after a failed open too, since SQLite can hand back a handle that still has to be
    // released; closing a null one does nothing.
    sqlite3_close(database);
}

void StateTestDriver::setPlaylistStoreBroken(bool broken) {
    // Renaming keeps the rows, so passing false brings back the same playlists. Repeating a value
    // changes nothing: the table to rename is no longer there, and the result of the statement is
    // not looked at.
    runOnLibraryFile(broken ? "ALTER TABLE playlists RENAME TO playlists_away"
                            : "ALTER TABLE playlists_away RENAME TO playlists");
}

void StateTestDriver::setTrackStoreBroken(bool broken) {
    runOnLibraryFile(broken ? "ALTER TABLE tracks RENAME TO tracks_away" : "ALTER TABLE tracks_away RENAME TO tracks");
}

QString StateTestDriver::mediaFile(const QString& name) {
    const QString path = m_media.filePath(name);
    QFile file(path);
    // Opening for writing truncates, so asking for the same name again gives the same path and
    // contents. The five bytes only make the file exist; they are not playable audio.
    if (file.open(QIODevice::WriteOnly)) file.write("media");
    return path;
}

QString StateTestDriver::pictureFile(const QString& name, int width, int height) {
    const QString path = m_media.filePath(name);
    QImage picture(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill is what makes the picture the same in each
    // run.
    picture.fill(Qt::darkCyan);
    // The format is named outright, so the file is a PNG whatever extension the name has.
    picture.save(path, "PNG");
    return path;
}

QVariant StateTestDriver::makeTrack(const QVariantMap& fields) const {
    TrackFields values;
    values.id = fields.value(QStringLiteral("id")).toString();
    // Title, artist and album are assigned only when given, because an unconditional read would
    // replace the record's defaults with empty text.
    if (fields.contains(QStringLiteral("title"))) values.title = fields.value(QStringLiteral("title")).toString();
    if (fields.contains(QStringLiteral("artist"))) values.artist = fields.value(QStringLiteral("artist")).toString();
    if (fields.contains(QStringLiteral("album"))) values.album = fields.value(QStringLiteral("album")).toString();
    values.durationSeconds = fields.value(QStringLiteral("durationSeconds"), 0).toInt();
    // The record's own source is the fallback, so leaving the key out keeps the default.
    values.source = static_cast<TrackSource>(fields.value(QStringLiteral("source"), int(values.source)).toInt());
    values.localFilePath = optionalText(fields, QStringLiteral("localFilePath"));
    values.localCoverPath = optionalText(fields, QStringLiteral("localCoverPath"));
    values.youtubeVideoId = optionalText(fields, QStringLiteral("youtubeVideoId"));
    values.thumbnailUrl = optionalText(fields, QStringLiteral("thumbnailUrl"));
    values.fileSizeBytes = fields.value(QStringLiteral("fileSizeBytes"), 0).toLongLong();
    values.isFavorite = fields.value(QStringLiteral("isFavorite"), false).toBool();
    return QVariant::fromValue(Track(std::move(values)));
}

void StateTestDriver::setLibraryTracks(const QVariantList& tracks) {
    ControllerTestAccess::setLibrary(rootController(), tracksFromQml(tracks));
    rootController().notifyListeners();
}

void StateTestDriver::storeLibraryTracks(const QVariantList& tracks) {
    AppController& controller = rootController();
    DatabaseService& database = ControllerTestAccess::database(controller);
    // Each wait finishes one write before the next starts. Deleting first matters when an id is in
    // both lists: the old row goes, then the new one is stored. The reload comes last so that it
    // reads the finished rows.
    for (const Track& stored : controller.libraryTracks()) QCoro::waitFor(database.deleteTrack(stored.id()));
    for (const Track& track : tracksFromQml(tracks)) QCoro::waitFor(database.upsertTrack(track));
    QCoro::waitFor(controller.refreshLibraryAndStorage());
}

void StateTestDriver::setQueue(const QVariantList& tracks, int currentIndex) {
    ControllerTestAccess::setQueue(rootController(), tracksFromQml(tracks), currentIndex);
    rootController().notifyListeners();
}

void StateTestDriver::setPlaying(bool playing) {
    // Changes the controller's state directly, whereas reportPlaying() goes through the fake
    // engine.
    ControllerTestAccess::setPlaying(rootController(), playing);
    rootController().notifyListeners();
}

void StateTestDriver::setPlaybackError(const QString& message) {
    // Unlike optionalText(), this treats empty text as no error, so an error with an empty message
    // cannot be arranged.
    ControllerTestAccess::setPlaybackError(rootController(), message.isEmpty() ? std::nullopt : std::optional(message));
    rootController().notifyListeners();
}

void StateTestDriver::setUpdateState(const QVariantMap& state) {
    // The version key alone decides whether there is an offer, even if its text is empty. All
    // values are handed over on every call, so left-out keys fall back instead of keeping an
    // earlier call's value: {"isUpdating": true, "progress": 0.4} means no offer, updating, 0.4
    // and no message.
    std::optional<AppUpdateInfo> info;
    if (state.contains(QStringLiteral("version"))) {
        info = AppUpdateInfo{.version = state.value(QStringLiteral("version")).toString(),
                             .releaseNotes = state.value(QStringLiteral("releaseNotes")).toString(),
                             .downloadUrl = QStringLiteral("http://127.0.0.1:9/installer"),
                             .hasUpdate = true};
    }
    ControllerTestAccess::setUpdate(
        rootController(), std::move(info), state.value(QStringLiteral("isUpdating")).toBool(),
        state.value(QStringLiteral("progress")).toDouble(), optionalText(state, QStringLiteral("statusMessage")));
    rootController().notifyListeners();
}

void StateTestDriver::setDownloadTask(const QString& videoId, double progress, int status) {
    // The video id doubles as the title. The status is cast unchecked, so the number must be one
    // of DownloadStatus's values.
    ControllerTestAccess::putDownloadTask(
        rootController(), DownloadTaskItem(DownloadTaskFields{.videoId = videoId,
                                                              .title = videoId,
                                                              .progress = progress,
                                                              .status = static_cast<DownloadStatus>(status)}));
    rootController().notifyListeners();
}

void StateTestDriver::putDownloadTask(const QVariantMap& fields) {
    DownloadTaskFields values;
    values.videoId = fields.value(QStringLiteral("videoId")).toString();
    // Falls back to the id read just above, so the two lines must stay in this order.
    values.title = fields.value(QStringLiteral("title"), values.videoId).toString();
    values.artist = fields.value(QStringLiteral("artist")).toString();
    values.progress = fields.value(QStringLiteral("progress"), 0.0).toDouble();
    values.status = static_cast<DownloadStatus>(fields.value(QStringLiteral("status"), 0).toInt());
    // The label and the bitrate are touched only when given, which leaves the record's defaults in
    // force otherwise.
    if (fields.contains(QStringLiteral("formatLabel")))
        values.formatLabel = fields.value(QStringLiteral("formatLabel")).toString();
    if (fields.contains(QStringLiteral("bitrateKbps")))
        values.bitrateKbps = fields.value(QStringLiteral("bitrateKbps")).toInt();
    values.errorMessage = optionalText(fields, QStringLiteral("errorMessage"));
    ControllerTestAccess::putDownloadTask(rootController(), DownloadTaskItem(std::move(values)));
    rootController().notifyListeners();
}

void StateTestDriver::clearDownloadTasks() {
    ControllerTestAccess::clearDownloadTasks(rootController());
    rootController().notifyListeners();
}

void StateTestDriver::setSearchState(const QVariantMap& state) {
    ControllerTestAccess::setSearch(rootController(), tracksFromQml(state.value(QStringLiteral("results"))),
                                    state.value(QStringLiteral("isSearching")).toBool(),
                                    optionalText(state, QStringLiteral("error")),
                                    state.value(QStringLiteral("lastQuery")).toString());
    rootController().notifyListeners();
}

void StateTestDriver::setScanState(bool scanning, int indexed) {
    ControllerTestAccess::setScan(rootController(), scanning, indexed);
    rootController().notifyListeners();
}

void StateTestDriver::answerPickers(const QString& folder, const QStringList& files) {
    // Both answers are replaced together, so changing one means passing the other again. They are
    // filled in before the move, which hands the pickers to the vault service; that instance is
    // shared, so the answers outlast the test that set them.
    auto pickers = std::make_unique<FakeDevicePickers>();
    pickers->folderAnswer = folder;
    pickers->filesAnswer = files;
    VaultStorageService::instance().setPickers(std::move(pickers));
}

QString StateTestDriver::musicFolder(const QString& name, const QStringList& files) {
    const QString folder = m_media.filePath(name);
    // Succeeds when the folder already exists, so a second call with the same name adds files
    // beside the earlier ones. Subfolders inside the file names are not created.
    QDir().mkpath(folder);
    for (const QString& file : files) {
        QFile media(folder + QLatin1Char('/') + file);
        if (media.open(QIODevice::WriteOnly)) media.write("media");
    }
    return folder;
}

} // namespace velmora::testing
